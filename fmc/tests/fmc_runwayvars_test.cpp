// The runway ends and the presence marker, published as named variables.
#include <gtest/gtest.h>

#include <memory>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/runwaydesignation.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

// The harness uses the simulator GPS with no flight plan named, and the tests read its named
// variables through sim_.
class RunwayVariablesTest : public ::testing::Test {
 protected:
  testing::FmcHarness sim_{testing::SimulatorGps()};
};

TEST_F(RunwayVariablesTest, PresenceFollowsTheFmcObject) {
  auto fmc = std::make_unique<AirbusFMC>();
  // The presence variable holds its fixed marker value while an AirbusFMC exists. Destroying the
  // FMC puts it back to 0.
  EXPECT_EQ(sim_.NamedVar("KSTRN_PRESENCE"), 3735928559.0);
  fmc.reset();
  EXPECT_EQ(sim_.NamedVar("KSTRN_PRESENCE"), 0.0);
}

TEST_F(RunwayVariablesTest, PublishedEndsReadBackAndClear) {
  BoeingFMC fmc;
  RunwayEnd end;
  CopyText(end.designation, "04R");
  end.latitude = 47.5;
  end.longitude = -122.25;
  end.direction = 35.5;
  fmc.PublishDepartureRunway(end);
  // The same RunwayEnd is reused for the arrival, so only the designation and latitude change. The
  // longitude and direction carry over from the departure.
  CopyText(end.designation, "9");
  end.latitude = 45.5;
  fmc.PublishArrivalRunway(end);
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_LATITUDE"), 47.5);
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_LONGITUDE"), -122.25);
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_ORIENTATION"), 35.5);
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), PackRunwayDesignation("04R"));
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_LATITIDE"), 45.5);
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), PackRunwayDesignation("9"));

  // The departure text is emptied first. Getting "04R" back then shows ReadRunwayVariables rebuilt
  // it from the published designation, not from text left behind.
  fmc.departureRunway[0] = '\0';
  fmc.ReadRunwayVariables();
  EXPECT_STREQ(fmc.departureRunway, "04R");
  EXPECT_STREQ(fmc.arrivalRunway, "9");

  fmc.ClearRunwayVariables();
  // After clearing, every listed variable reads exactly 0, for both the departure and the arrival
  // ends.
  for (const char* name : {"KSTRN_DEP_RWY_LATITUDE", "KSTRN_DEP_RWY_DESIGNATION", "KSTRN_ARR_RWY_LATITIDE",
                           "KSTRN_ARR_RWY_ORIENTATION", "KSTRN_ARR_RWY_DESIGNATION"}) {
    EXPECT_EQ(sim_.NamedVar(name), 0.0) << name;
  }
}

}  // namespace
}  // namespace fmc
