// Looking facilities up by ident through the GPS: single and several
// matches, the candidate step, airport records and the origin and
// destination steps.
#include <gtest/gtest.h>

#include <cmath>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

class FmcLookupTest : public ::testing::Test {
 protected:
  testing::FmcHarness sim_{testing::SimulatorGps()};
  BoeingFMC fmc_;
};

TEST_F(FmcLookupTest, NotFoundAndPrefixMatches) {
  struct Case {
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {"ANVIL", true},  {"ANV", true},  // the only match, ANVIL, starts with it
      {"ANX", false},                   // the next ident, ARRIE, does not
      {"ZZZZZ", false},                 // nothing follows it
      {"KSEA", false},                  // airports are not waypoints
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fmc_.ClearMessage();
    fmc_.ClearScratchpad();
    testing::FmcHarness::Type(fmc_, c.typed);
    fmc_.insertIndex = 1;
    fmc_.LookUpIdent(fmc_.scratchpad, "VNW", 8);  // kind 8: found, used for nothing
    EXPECT_STREQ(fmc_.GetMessageLine(), c.found ? "" : "NOT FOUND");
    // A found ident empties the scratchpad; a failed one keeps it for correction.
    EXPECT_STREQ(fmc_.scratchpad, c.found ? "" : c.typed);
  }
}

TEST_F(FmcLookupTest, SeveralMatchesAreReadOnePerTickThenOffered) {
  // PAE: two VOR rows with one key and an NDB: two candidates.
  testing::FmcHarness::Type(fmc_, "PAE");
  fmc_.LookUpIdent(fmc_.scratchpad, "VNW", 9);
  ASSERT_EQ(fmc_.activity, 5);
  ASSERT_EQ(fmc_.candidateCount, 2);
  EXPECT_STREQ(fmc_.candidates[0].icao, "VK1    PAE");
  EXPECT_STREQ(fmc_.candidates[1].icao, "NK1    PAE");
  EXPECT_EQ(fmc_.requestKind, 9);
  EXPECT_STREQ(fmc_.scratchpad, "PAE");

  sim_.UntilIdle(fmc_);
  EXPECT_EQ(fmc_.currentPage, 12);
  const Candidate& vor = fmc_.candidates[0];
  EXPECT_NEAR(vor.latitude, 47.9198, 1e-4);
  EXPECT_NEAR(vor.frequency, 110.60, 1e-6);
  EXPECT_NEAR(vor.distance, 28.3, 0.5);  // from KSEA
  const Candidate& ndb = fmc_.candidates[1];
  EXPECT_NEAR(ndb.frequency, 375.0, 1e-6);
  EXPECT_NEAR(ndb.latitude, 47.90, 1e-4);
}

TEST_F(FmcLookupTest, OneDistinctKeyAmongSeveralMatchesIsUsedAtOnce) {
  testing::FmcHarness::Type(fmc_, "PAE");
  fmc_.LookUpIdent(fmc_.scratchpad, "V", 9);  // the two VOR rows share a key
  EXPECT_EQ(fmc_.candidateCount, 1);
  EXPECT_EQ(fmc_.activity, 6);
  EXPECT_STREQ(fmc_.scratchpad, "");
  sim_.UntilIdle(fmc_);
  EXPECT_EQ(fmc_.currentPage, 3);
  EXPECT_STREQ(fmc_.GetTitle(), "PAE VOR");
}

TEST_F(FmcLookupTest, AnAirportRecordHoldsBothEndsOfEveryRunwayAndItsLandingAids) {
  fmc_.StartAirportInfo("KSEA", 4);
  sim_.UntilIdle(fmc_);
  const AirportRecord& airport = fmc_.infoAirport;
  ASSERT_EQ(airport.runwayCount, 6u);
  const char* ends[] = {"16L", "34R", "16C", "34C", "16R", "34L"};
  const double variation = sim_.simulation.Aircraft().magneticVariationDeg;
  for (uint32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(ends[i]);
    EXPECT_STREQ(airport.runways[i].designation, ends[i]);
    if (i % 2 == 1) {
      // The opposite end: its own first end's direction plus 180.
      double expected = airport.runways[i - 1].direction + 180.0;
      if (expected > 360.0) expected -= 360.0;
      EXPECT_DOUBLE_EQ(airport.runways[i].direction, expected);
      EXPECT_EQ(airport.runways[i].latitude, airport.runways[i - 1].latitude);
    }
  }
  // 16L points south: true about 180, shown magnetic.
  EXPECT_NEAR(airport.runways[0].direction, 180.0 - variation, 0.5);
  EXPECT_STREQ(airport.runways[0].landingAidName, "ILS");
  EXPECT_NEAR(airport.runways[0].landingAidFrequency, 110.30, 1e-6);
  EXPECT_STREQ(airport.runways[1].landingAidName, "ILS");  // 34R
  EXPECT_STREQ(airport.runways[2].landingAidName, "");     // 16C has none
  EXPECT_EQ(airport.runways[2].landingAidFrequency, 0.0);
  ASSERT_EQ(airport.frequencyCount, 6u);
  EXPECT_STREQ(airport.frequencies[0].name, "ATIS");
  EXPECT_NEAR(airport.frequencies[0].value, 118.0, 1e-6);
  EXPECT_NEAR(airport.latitude, 47.449, 0.01);
}

TEST_F(FmcLookupTest, AHelipadIsOneEnd) {
  fmc_.StartAirportInfo("KTST", 4);
  sim_.UntilIdle(fmc_);
  ASSERT_EQ(fmc_.infoAirport.runwayCount, 13u);
  EXPECT_STREQ(fmc_.infoAirport.runways[12].designation, "H1");
}

TEST_F(FmcLookupTest, OriginOnTheGroundFarAwayIsCheckedButAccepted) {
  struct Case {
    double latitude;
    bool onGround;
    const char* message;
  };
  const Case cases[] = {
      {47.449 + 12.0 / 60.0, true, "CHECK POSITION"},  // 12 NM north, on the ground
      {47.449 + 12.0 / 60.0, false, ""},               // the same in the air
      {47.449 + 5.0 / 60.0, true, ""},                 // near enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    fmc_.ClearMessage();
    fmc_.departureAirport = AirportRecord{};
    sim_.PlaceAircraft(c.latitude, -122.309, c.onGround);
    CopyText(fmc_.departureAirport.ident, "KSEA");
    fmc_.activity = 1;
    sim_.UntilIdle(fmc_);
    EXPECT_STREQ(fmc_.GetMessageLine(), c.message);
    EXPECT_TRUE(fmc_.departureAirport.valid);
    EXPECT_EQ(fmc_.departureAirport.runwayCount, 6u);
  }
}

TEST_F(FmcLookupTest, NearMeansStrictlyBelowTenMiles) {
  sim_.PlaceAircraft(47.0, -122.0, true);
  sim_.Frame(fmc_);
  EXPECT_TRUE(fmc_.IsNearDepartureAirport(47.0 + 9.99 / 60.0, -122.0));
  EXPECT_FALSE(fmc_.IsNearDepartureAirport(47.0 + 10.01 / 60.0, -122.0));
}

TEST_F(FmcLookupTest, OriginAndDestinationEntryBuildTheRoute) {
  CopyText(fmc_.departureAirport.ident, "KSEA");
  CopyText(fmc_.arrivalAirport.ident, "KPDX");
  fmc_.lookUpArrivalAfterDeparture = true;
  fmc_.activity = 1;
  sim_.UntilIdle(fmc_);
  // The origin check handed over to the destination entry, which made the route.
  EXPECT_EQ(sim_.PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
  EXPECT_EQ(sim_.Gps().Number(GpsProperty::FlightPlanActiveWaypoint), 1.0);

  // The destination's details come with the next refreshes.
  sim_.Frames(fmc_, 60);
  EXPECT_STREQ(fmc_.requestedArrival, "KPDX");
  EXPECT_TRUE(fmc_.arrivalAirport.valid);
  EXPECT_EQ(fmc_.arrivalAirport.runwayCount, 6u);
}

TEST_F(FmcLookupTest, AirportsNotFoundExactlyAreRefused) {
  struct Case {
    int32_t activity;
    const char* ident;
    const char* message;
  };
  const Case cases[] = {
      {1, "KSE", "DEP NOT FOUND"},   // the single match is KSEA, another ident
      {1, "ZZZZ", "DEP NOT FOUND"},  // nothing
      {3, "KPD", "ARR NOT FOUND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    fmc_.ClearMessage();
    CopyText(c.activity == 1 ? fmc_.departureAirport.ident : fmc_.arrivalAirport.ident, c.ident);
    fmc_.activity = c.activity;
    sim_.Frame(fmc_);
    EXPECT_EQ(fmc_.activity, 0);
    EXPECT_STREQ(fmc_.GetMessageLine(), c.message);
  }
  EXPECT_TRUE(sim_.PlanIdents().empty());
}

TEST_F(FmcLookupTest, AKeyTheGpsNeverAnswersLeavesTheStepWaiting) {
  fmc_.StartAirportInfo("QQQQ", 4);
  sim_.Frames(fmc_, 10);
  EXPECT_EQ(fmc_.activity, 7);
  EXPECT_EQ(fmc_.gpsLink->PendingType(), 1);
}

}  // namespace
}  // namespace fmc
