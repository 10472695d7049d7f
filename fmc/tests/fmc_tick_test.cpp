// The FMC's tick against the simulator: refresh timing, radio idents,
// autotune and the tuning steps of the request machine.
#include <gtest/gtest.h>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/textformat.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

class FmcTickTest : public ::testing::Test {
 protected:
  testing::FmcHarness sim_{testing::SimulatorGps("ksea-kpdx-16L-28R.pln")};
  BoeingFMC fmc_;
};

using testing::Events;

TEST_F(FmcTickTest, RefreshWaitsForHalfASecondOfSimulationTime) {
  sim_.simulation.SetTimeSeconds(0.4);
  fmc_.Update();
  EXPECT_FALSE(fmc_.flightPlanActive);
  EXPECT_EQ(fmc_.lastRefreshTime, 0.0);

  sim_.simulation.SetTimeSeconds(0.6);
  fmc_.Update();
  EXPECT_TRUE(fmc_.flightPlanActive);
  EXPECT_EQ(fmc_.waypointCount, 5u);
  EXPECT_EQ(fmc_.lastRefreshTime, 0.6);

  // The plan goes; the mirror does not see it until 0.5 s have passed.
  sim_.ClearFlightPlan();
  sim_.simulation.SetTimeSeconds(1.1);
  fmc_.Update();
  fmc_.Update();  // standing time refreshes nothing either
  EXPECT_TRUE(fmc_.flightPlanActive);
  sim_.simulation.SetTimeSeconds(1.11);
  fmc_.Update();
  EXPECT_FALSE(fmc_.flightPlanActive);
  EXPECT_EQ(fmc_.lastRefreshTime, 1.11);
}

TEST_F(FmcTickTest, AutotuneFiresOnceInsideThirtyMilesPerArming) {
  sim_.ClearFlightPlan();  // keeps distanceRemaining the test's own
  fmc_.ilsFrequencyMHz = 110.3f;
  fmc_.ilsCourseDeg = 163;
  fmc_.ToggleAutoTune();
  ASSERT_TRUE(fmc_.autoTuneArmed);
  sim_.TakeEvents();

  fmc_.distanceRemaining = 30.0f;
  sim_.Frame(fmc_);
  EXPECT_EQ(sim_.TakeEvents(), Events{});

  fmc_.distanceRemaining = 29.9f;
  sim_.Frames(fmc_, 3);
  EXPECT_EQ(sim_.TakeEvents(), (Events{{EventNav1Set, 0x1030}, {EventVor1ObsSet, 163}}));
  EXPECT_EQ(sim_.simulation.Aircraft().nav1MHz, 110.30);
  EXPECT_EQ(sim_.simulation.Aircraft().obs1Deg, 163.0);

  fmc_.ToggleAutoTune();  // off
  EXPECT_FALSE(fmc_.autoTuneArmed);
  fmc_.ToggleAutoTune();   // on again: fires again
  fmc_.ilsCourseDeg = -1;  // no course: the frequency only
  sim_.Frame(fmc_);
  EXPECT_EQ(sim_.TakeEvents(), (Events{{EventNav1Set, 0x1030}}));
}

TEST_F(FmcTickTest, ArmingWithoutIlsFrequencyAsksForOne) {
  fmc_.ToggleAutoTune();
  EXPECT_FALSE(fmc_.autoTuneArmed);
  EXPECT_STREQ(fmc_.GetMessageLine(), "ENTER ILS FREQ");
}

TEST_F(FmcTickTest, RadioIdentsComeFromTheSimulatorOrStayDashed) {
  sim_.simulation.Aircraft().nav1MHz = 116.80;  // SEA, in range
  sim_.simulation.Aircraft().nav2MHz = 108.00;  // nothing there
  sim_.simulation.Aircraft().adf1KHz = 353.0;   // RNT
  sim_.Frames(fmc_, 2);
  EXPECT_STREQ(fmc_.nav1Ident, "SEA");
  EXPECT_STREQ(fmc_.nav2Ident, "---");
  EXPECT_STREQ(fmc_.adf1Ident, "RNT");

  // An ident already known is not asked again until a retune resets it.
  sim_.simulation.Aircraft().nav1MHz = 108.00;
  sim_.Frame(fmc_);
  EXPECT_STREQ(fmc_.nav1Ident, "SEA");
}

TEST_F(FmcTickTest, TuningStepsSetTheRadioAndItsIdent) {
  struct Case {
    int32_t kind;
    const char* icao;
    Events events;
  };
  const Case cases[] = {
      {4, "VK1    SEA", {{EventNav1Set, 0x1680}}},
      {5, "VK1    OLM", {{EventNav2Set, 0x1340}}},
      {6, "NK1    RNT", {{EventAdf1Set, 0x3530}}},
      {7, "NK1    LAC", {{EventAdf2Set, 0x03500000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icao);
    sim_.TakeEvents();
    fmc_.UseFoundIcao(c.kind, c.icao);
    sim_.UntilIdle(fmc_);
    EXPECT_EQ(sim_.TakeEvents(), c.events);
    EXPECT_EQ(fmc_.currentPage, 11);
  }
  EXPECT_STREQ(fmc_.nav1Ident, "SEA");
  EXPECT_STREQ(fmc_.nav2Ident, "OLM");
  EXPECT_STREQ(fmc_.adf1Ident, "RNT");
  EXPECT_STREQ(fmc_.adf2Ident, "LAC");
  EXPECT_EQ(sim_.simulation.Aircraft().nav2MHz, 113.40);
  EXPECT_EQ(sim_.simulation.Aircraft().adf2KHz, 350.0);
}

TEST_F(FmcTickTest, AStepWaitsWhileTheGpsHasNotAnswered) {
  // The airport request of the origin watch is answered on a later frame;
  // until then the step must not take the previous result.
  sim_.simulation.SetTimeSeconds(1.0);
  fmc_.Update();
  EXPECT_EQ(fmc_.activity, 2);
  fmc_.Update();  // no frame: the GPS has not answered
  EXPECT_EQ(fmc_.activity, 2);
  EXPECT_FALSE(fmc_.departureAirport.valid);
  sim_.UntilIdle(fmc_);
  EXPECT_STREQ(fmc_.departureAirport.ident, "KSEA");
  EXPECT_TRUE(fmc_.departureAirport.valid);
}

}  // namespace
}  // namespace fmc
