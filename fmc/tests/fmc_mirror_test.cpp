// The FMC's mirror of the GPS flight plan: records, legs, totals, the
// runways of a KSTRN description and the origin and destination watches.
#include <gtest/gtest.h>

#include <string>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/runwaydesignation.h"
#include "fmc/tests/support/fmcharness.h"
#include "fmc/tests/support/testfiles.h"
#include "sim/core/simulation.h"

namespace fmc {
namespace {

// Tests read the AirbusFMC's mirror against the simulator GPS, starting from the plan whose
// description names 16L and 28R.
class FmcMirrorTest : public ::testing::Test {
 protected:
  // Refreshes the mirror now, whatever the time.
  void Refresh() {
    sim_.simulation.SetTimeSeconds(sim_.simulation.TimeSeconds() + 1.0);
    fmc_.Update();
  }

  std::string GpsText(GpsProperty property, int index) {
    sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, index);
    return std::string(sim_.Gps().Text(property).value_or("<none>"));
  }
  double GpsNumber(GpsProperty property, int index) {
    sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, index);
    return sim_.Gps().Number(property);
  }

  // The new waypoint's position and ident are set before FlightPlanAddWaypoint, whose write
  // inserts the waypoint at index.
  void AddUserWaypoint(const char* name, double latitude, double longitude, int index) {
    sim_.Gps().SetNumber(GpsProperty::FlightPlanNewWaypointLatitude, latitude);
    sim_.Gps().SetNumber(GpsProperty::FlightPlanNewWaypointLongitude, longitude);
    sim_.Gps().SetText(GpsProperty::FlightPlanNewWaypointIdent, name);
    sim_.Gps().SetNumber(GpsProperty::FlightPlanAddWaypoint, index);
  }

  testing::FmcHarness sim_{testing::SimulatorGps("ksea-kpdx-16L-28R.pln")};
  AirbusFMC fmc_;
};

// Record i holds the leg that starts at it, so its distance and course come from the GPS values of
// waypoint i + 1; the last record has no following leg to check.
TEST_F(FmcMirrorTest, RecordsCopyTheGpsPlanWithLegsKeptWhereTheyStart) {
  Refresh();
  ASSERT_TRUE(fmc_.flightPlanActive);
  ASSERT_EQ(fmc_.waypointCount, 5u);
  const char* idents[] = {"KSEA", "SEA", "WPT-01", "BTG", "KPDX"};
  for (uint32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const FlightPlanWaypoint& record = fmc_.flightPlan[i];
    EXPECT_STREQ(record.ident, idents[i]);
    EXPECT_EQ(record.icao, GpsText(GpsProperty::FlightPlanWaypointICAO, i));
    EXPECT_EQ(record.latitude, GpsNumber(GpsProperty::FlightPlanWaypointLatitude, i));
    EXPECT_EQ(record.longitude, GpsNumber(GpsProperty::FlightPlanWaypointLongitude, i));
    // GPS altitude is in metres; 3.2808 turns it into feet, so KSEA's record is about 433 ft.
    EXPECT_EQ(record.altitude, GpsNumber(GpsProperty::FlightPlanWaypointAltitude, i) * 3.2808);
    EXPECT_EQ(record.type, static_cast<int32_t>(GpsNumber(GpsProperty::FlightPlanWaypointType, i)));
    if (i + 1 < 5) {
      // GPS distances are in metres and 1852.176 converts them to nautical miles.
      EXPECT_FLOAT_EQ(record.legDistance, GpsNumber(GpsProperty::FlightPlanWaypointDistance, i + 1) / 1852.176);
      EXPECT_FLOAT_EQ(record.legCourse, GpsNumber(GpsProperty::FlightPlanWaypointMagneticHeading, i + 1));
    }
  }
  EXPECT_STREQ(fmc_.flightPlan[0].icao, "A      KSEA");
  EXPECT_STREQ(fmc_.flightPlan[0].airway, "");
  EXPECT_STREQ(fmc_.flightPlan[3].airway, "V23");
  EXPECT_EQ(fmc_.flightPlan[1].type, 3);
  EXPECT_NEAR(fmc_.flightPlan[0].altitude, 433.0, 0.5);
  EXPECT_GT(fmc_.flightPlan[0].legDistance, 0.0f);

  const double active = sim_.Gps().Number(GpsProperty::FlightPlanActiveWaypoint);
  // Distance to the active waypoint is the GPS remaining distance of the waypoint at the active
  // index, in nautical miles.
  EXPECT_FLOAT_EQ(fmc_.distanceToActive,
                  GpsNumber(GpsProperty::FlightPlanWaypointRemainingDistance, static_cast<int>(active)) / 1852.176);
  EXPECT_FLOAT_EQ(fmc_.distanceRemaining,
                  sim_.Gps().Number(GpsProperty::FlightPlanWaypointRemainingTotalDistance) / 1852.176);
}

// Rounded to the nearest hundred feet: 32972.04 goes up to 33000, and 9842.4 goes down to 9800; a
// zero cruising altitude leaves the previous value in place.
TEST_F(FmcMirrorTest, CruiseAltitudeIsRoundedToHundredsAndKeptWhenTheGpsHasNone) {
  sim_.Gps().SetNumber(GpsProperty::FlightPlanCruisingAltitude, 10050.0);  // 32972.04 ft
  Refresh();
  EXPECT_EQ(fmc_.cruiseAltitude, 33000);
  sim_.Gps().SetNumber(GpsProperty::FlightPlanCruisingAltitude, 3000.0);  // 9842.4 ft
  Refresh();
  EXPECT_EQ(fmc_.cruiseAltitude, 9800);
  sim_.Gps().SetNumber(GpsProperty::FlightPlanCruisingAltitude, 0.0);
  Refresh();
  EXPECT_EQ(fmc_.cruiseAltitude, 9800);
}

// Activity 2 is the origin lookup; the destination (activity 4) starts only on a later refresh
// once the FMC is idle, and a third refresh of an unchanged plan starts nothing.
TEST_F(FmcMirrorTest, OriginThenDestinationAreLookedUpWithTheDescriptionRunways) {
  Refresh();
  // The origin watch first; the destination waits for the machine to idle.
  EXPECT_EQ(fmc_.activity, 2);
  EXPECT_STREQ(fmc_.requestedDeparture, "KSEA");
  EXPECT_STREQ(fmc_.requestedArrival, "");
  EXPECT_STREQ(fmc_.departureRunway, "16L");
  sim_.UntilIdle(fmc_);
  EXPECT_STREQ(fmc_.departureAirport.ident, "KSEA");
  EXPECT_EQ(fmc_.departureAirport.runwayCount, 6u);

  Refresh();
  EXPECT_EQ(fmc_.activity, 4);
  EXPECT_STREQ(fmc_.requestedArrival, "KPDX");
  EXPECT_STREQ(fmc_.arrivalRunway, "28R");
  sim_.UntilIdle(fmc_);
  EXPECT_STREQ(fmc_.arrivalAirport.ident, "KPDX");

  // Both chosen ends are published for other gauges.
  char designation[4];
  // The buffer holds the three designation characters plus the terminator.
  UnpackRunwayDesignation(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), designation);
  EXPECT_STREQ(designation, "16L");
  UnpackRunwayDesignation(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), designation);
  EXPECT_STREQ(designation, "28R");
  // The arrival latitude variable, under its name as spelled, carries the latitude of the end at
  // index 3 of the arrival record.
  EXPECT_NEAR(sim_.NamedVar("KSTRN_ARR_RWY_LATITIDE"), fmc_.arrivalAirport.runways[3].latitude, 1e-9);

  // The same plan asks for nothing more.
  Refresh();
  EXPECT_EQ(fmc_.activity, 0);
}

// Runways are taken only from descriptions starting with KSTRN; a runway text that is too long is
// cut to its first nine characters, as in THIS-IS-T.
TEST_F(FmcMirrorTest, DescriptionsGiveRunwaysOnlyWhenTheyStartWithKstrn) {
  const struct {
    const char* description;
    const char* departure;
    const char* arrival;
  } cases[] = {
      {"KSTRN - KSEA/16L, KPDX/28R", "16L", "28R"},
      {"KSTRN - KSEA, KPDX", "", ""},
      {"KSEA/16L, KPDX/28R", "", ""},
      {"KSTRN - KSEA/THIS-IS-TOO-LONG, KPDX/10R", "THIS-IS-T", "10R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    sim_.Gps().SetText(GpsProperty::FlightPlanDescription, c.description);
    // A new plan for the watches: the idents change back and forth.
    fmc_.requestedDeparture[0] = '\0';
    fmc_.requestedArrival[0] = '\0';
    Refresh();
    sim_.UntilIdle(fmc_);
    Refresh();
    sim_.UntilIdle(fmc_);
    EXPECT_STREQ(fmc_.departureRunway, c.departure);
    EXPECT_STREQ(fmc_.arrivalRunway, c.arrival);
  }
}

// Only the runways change: the pages and the variables follow the plan
// loaded, not the idents alone.
TEST_F(FmcMirrorTest, AnotherDescriptionWithTheSameAirportsIsReadAgain) {
  for (int i = 0; i < 2; ++i) {
    Refresh();
    sim_.UntilIdle(fmc_);
  }
  // The first description is settled before the second is written, so the change below is the only
  // cause of new runways.
  ASSERT_STREQ(fmc_.arrivalRunway, "28R");
  sim_.Gps().SetText(GpsProperty::FlightPlanDescription, "KSTRN - KSEA/34R, KPDX/10R");
  for (int i = 0; i < 2; ++i) {
    Refresh();
    sim_.UntilIdle(fmc_);
  }
  EXPECT_STREQ(fmc_.departureRunway, "34R");
  EXPECT_STREQ(fmc_.arrivalRunway, "10R");
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), PackRunwayDesignation("34R"));
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), PackRunwayDesignation("10R"));
  // Read once: the unchanged plan asks for nothing more.
  Refresh();
  EXPECT_EQ(fmc_.activity, 0);
}

// Only the last waypoint changes, so the destination is looked up again (activity 4) while the
// departure ident and record stay as they were.
TEST_F(FmcMirrorTest, ANewDestinationAloneIsTheOnlyLookup) {
  Refresh();
  sim_.UntilIdle(fmc_);
  Refresh();
  sim_.UntilIdle(fmc_);
  ASSERT_STREQ(fmc_.arrivalAirport.ident, "KPDX");

  // KOLM appended after KPDX becomes the destination.
  sim_.Gps().SetText(GpsProperty::FlightPlanNewWaypointICAO, "A      KOLM");
  sim_.Gps().SetNumber(GpsProperty::FlightPlanAddWaypoint, 5);
  Refresh();
  EXPECT_EQ(fmc_.activity, 4);
  EXPECT_STREQ(fmc_.requestedDeparture, "KSEA");
  EXPECT_STREQ(fmc_.requestedArrival, "KOLM");
  sim_.UntilIdle(fmc_);
  EXPECT_STREQ(fmc_.arrivalAirport.ident, "KOLM");
  EXPECT_STREQ(fmc_.departureAirport.ident, "KSEA");
}

TEST_F(FmcMirrorTest, ANewDestinationTakesTheOldArrivalRunwayOffTheVariables) {
  Refresh();
  sim_.UntilIdle(fmc_);
  Refresh();
  sim_.UntilIdle(fmc_);
  // The arrival variable is published before the change, so its later zero comes from the new
  // destination.
  ASSERT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), PackRunwayDesignation("28R"));
  // KOLM after KPDX: the description still names KPDX's 28R, which KOLM lacks.
  sim_.Gps().SetText(GpsProperty::FlightPlanNewWaypointICAO, "A      KOLM");
  sim_.Gps().SetNumber(GpsProperty::FlightPlanAddWaypoint, 5);
  Refresh();
  sim_.UntilIdle(fmc_);
  // With no 28R at KOLM, the arrival variables drop to zero, while the departure variable keeps
  // 16L.
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), 0.0);
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_LATITIDE"), 0.0);
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), PackRunwayDesignation("16L"));
}

TEST_F(FmcMirrorTest, APlanLoadedAgainAfterNoneIsLookedUpAfresh) {
  Refresh();
  sim_.UntilIdle(fmc_);
  Refresh();
  sim_.UntilIdle(fmc_);
  sim_.ClearFlightPlan();
  Refresh();
  // An empty plan zeroes the published runways, so the same airports count as new once a plan is
  // loaded again.
  ASSERT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), 0.0);
  // The same airports again: their runways are published again.
  sim_.LoadFlightPlan(testing::TestDataPath("ksea-kpdx-16L-28R.pln").string());
  for (int i = 0; i < 2; ++i) {
    Refresh();
    sim_.UntilIdle(fmc_);
  }
  EXPECT_EQ(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), PackRunwayDesignation("16L"));
  EXPECT_EQ(sim_.NamedVar("KSTRN_ARR_RWY_DESIGNATION"), PackRunwayDesignation("28R"));
}

// Fifteen user waypoints at index 1 bring the plan to 20; deleting them leaves 5 records, while
// the capacity and the vector stay at 20 and the original waypoints move back to their places,
// KPDX at 4.
TEST_F(FmcMirrorTest, TheArrayGrowsButNeverShrinks) {
  for (int i = 0; i < 15; ++i) AddUserWaypoint("U", 46.0 + i * 0.01, -122.5, 1);
  Refresh();
  ASSERT_EQ(fmc_.waypointCount, 20u);
  EXPECT_EQ(fmc_.waypointCapacity, 20u);
  for (int i = 0; i < 15; ++i) sim_.Gps().SetNumber(GpsProperty::FlightPlanDeleteWaypoint, 1);
  Refresh();
  EXPECT_EQ(fmc_.waypointCount, 5u);
  EXPECT_EQ(fmc_.waypointCapacity, 20u);
  EXPECT_EQ(fmc_.flightPlan.size(), 20u);
  EXPECT_STREQ(fmc_.flightPlan[4].ident, "KPDX");
}

// A one-waypoint plan is looked up first as origin (activity 2), then on the next refresh as
// destination (activity 4).
TEST_F(FmcMirrorTest, APlanOfOneWaypointIsBothEnds) {
  sim_.ClearFlightPlan();
  sim_.Gps().SetText(GpsProperty::FlightPlanNewWaypointICAO, "A      KSEA");
  sim_.Gps().SetNumber(GpsProperty::FlightPlanAddWaypoint, 0);
  Refresh();
  ASSERT_TRUE(fmc_.flightPlanActive);
  ASSERT_EQ(fmc_.waypointCount, 1u);
  EXPECT_EQ(fmc_.activity, 2);  // the origin first
  sim_.UntilIdle(fmc_);
  Refresh();
  EXPECT_EQ(fmc_.activity, 4);  // then the same airport as destination
  sim_.UntilIdle(fmc_);
  EXPECT_STREQ(fmc_.arrivalAirport.ident, "KSEA");
}

// An empty plan clears the flag and all eight runway variables, but the old records stay in the
// array, so flightPlan[4] still reads KPDX.
TEST_F(FmcMirrorTest, WithoutAPlanTheRunwayVariablesAreClearedAndTheRecordsKept) {
  Refresh();
  sim_.UntilIdle(fmc_);
  ASSERT_NE(sim_.NamedVar("KSTRN_DEP_RWY_DESIGNATION"), 0.0);
  sim_.ClearFlightPlan();
  Refresh();
  EXPECT_FALSE(fmc_.flightPlanActive);
  for (const char* name : {"KSTRN_DEP_RWY_LATITUDE", "KSTRN_DEP_RWY_LONGITUDE", "KSTRN_DEP_RWY_ORIENTATION",
                           "KSTRN_DEP_RWY_DESIGNATION", "KSTRN_ARR_RWY_LATITIDE", "KSTRN_ARR_RWY_LONGITUDE",
                           "KSTRN_ARR_RWY_ORIENTATION", "KSTRN_ARR_RWY_DESIGNATION"}) {
    EXPECT_EQ(sim_.NamedVar(name), 0.0) << name;
  }
  EXPECT_STREQ(fmc_.flightPlan[4].ident, "KPDX");
}

}  // namespace
}  // namespace fmc
