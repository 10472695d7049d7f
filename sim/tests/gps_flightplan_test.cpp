// Editing the flight plan through the GPS service, in the sequences the
// FMC writes, and reading every per-waypoint property back.
#include <gtest/gtest.h>

#include "sim/geo/greatcircle.h"
#include "sim/tests/gpsfixture.h"

namespace {

// One waypoint as the service should report it: altitude in metres, type as the number read back
// from FlightPlanWaypointType.
struct ExpectedWaypoint {
  std::string ident, icao;
  int type;
  geo::LatLon position;
  double altitudeM;
};

class GpsFlightPlanTest : public GpsServiceTest {
 protected:
  // The FMC's route creation: direct to the destination, the origin
  // inserted after the present position, which is then removed.
  void CreateRoute(const char* origin, const char* destination) {
    gps_.Set("FlightPlanNewWaypointICAO", (std::string("A      ") + destination).c_str());
    gps_.Set("FlightPlanDirectToDestination", 1);
    gps_.Set("FlightPlanNewWaypointICAO", (std::string("A      ") + origin).c_str());
    gps_.Set("FlightPlanAddWaypoint", 1);
    // Direct-to gives {PPOS, KPDX} with KPDX active at 1; adding the origin at 1 gives {PPOS,
    // KSEA, KPDX}; activating 2 keeps KPDX; deleting 0 drops PPOS, leaving {KSEA, KPDX} with the
    // active index shifted to 1.
    gps_.Set("FlightPlanActiveWaypoint", 2);
    gps_.Set("FlightPlanDeleteWaypoint", 0);
  }
  // The FMC's insertion: keep the active waypoint across the add.
  void Insert(const char* key, int index) {
    // The index, not the waypoint, is written back: inserting SEA at 1 into {KSEA, KPDX} with 1
    // active makes SEA active, as the tests then expect.
    const double active = gps_.Number("FlightPlanActiveWaypoint");
    gps_.Set("FlightPlanNewWaypointICAO", key);
    gps_.Set("FlightPlanAddWaypoint", index);
    gps_.Set("FlightPlanActiveWaypoint", active);
  }
  // A position-only waypoint is read back with the given ident, an empty ICAO and type 5.
  void InsertLatLon(double lat, double lon, const char* name, int index) {
    const double active = gps_.Number("FlightPlanActiveWaypoint");
    gps_.Set("FlightPlanNewWaypointLatitude", lat);
    gps_.Set("FlightPlanNewWaypointLongitude", lon);
    gps_.Set("FlightPlanNewWaypointIdent", name);
    gps_.Set("FlightPlanAddWaypoint", index);
    gps_.Set("FlightPlanActiveWaypoint", active);
  }

  // Every per-waypoint property against positions worked out here.
  void ExpectPlan(const std::vector<ExpectedWaypoint>& expected, int active) {
    ASSERT_EQ(gps_.Number("FlightPlanWaypointsNumber"), double(expected.size()));
    EXPECT_EQ(gps_.Number("FlightPlanIsActiveFlightPlan"), 1);
    ASSERT_EQ(gps_.Number("FlightPlanActiveWaypoint"), active);
    // Remaining distance starts as the straight distance from the aircraft to the active waypoint,
    // and each later waypoint adds its leg; waypoints before the active one read 0. With {KSEA,
    // KPDX}, 1 active and the aircraft at KSEA, KPDX reads about 208000 m.
    double remaining = geo::DistanceMetres(aircraft_, expected[size_t(active)].position);
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("waypoint " + std::to_string(i) + " " + expected[i].ident);
      const ExpectedWaypoint& e = expected[i];
      gps_.Set("FlightPlanWaypointIndex", double(i));
      EXPECT_EQ(gps_.Text("FlightPlanWaypointIdent"), e.ident);
      EXPECT_EQ(gps_.Text("FlightPlanWaypointICAO"), e.icao);
      EXPECT_EQ(gps_.Number("FlightPlanWaypointType"), e.type);
      EXPECT_DOUBLE_EQ(gps_.Number("FlightPlanWaypointLatitude"), e.position.latDeg);
      EXPECT_DOUBLE_EQ(gps_.Number("FlightPlanWaypointLongitude"), e.position.lonDeg);
      EXPECT_NEAR(gps_.Number("FlightPlanWaypointAltitude"), e.altitudeM, 1e-9);
      EXPECT_EQ(gps_.Text("FlightPlanWaypointAirwayIdent"), "");
      // The first waypoint has no leg, so its distance and course are 0; other legs use the true
      // initial course from the previous waypoint minus VariationDeg, wrapped into 0 to 360.
      const double legM = i == 0 ? 0.0 : geo::DistanceMetres(expected[i - 1].position, e.position);
      const double courseMag =
          i == 0 ? 0.0
                 : geo::NormalizeDegrees360(geo::InitialCourseTrueDeg(expected[i - 1].position, e.position) -
                                            VariationDeg);
      EXPECT_NEAR(gps_.Number("FlightPlanWaypointDistance"), legM, 1e-6);
      EXPECT_NEAR(gps_.Number("FlightPlanWaypointMagneticHeading"), courseMag, 1e-9);
      if (int(i) > active) remaining += legM;
      EXPECT_NEAR(gps_.Number("FlightPlanWaypointRemainingDistance"), int(i) < active ? 0.0 : remaining, 1e-6);
    }
    EXPECT_NEAR(gps_.Number("FlightPlanWaypointRemainingTotalDistance"), remaining, 1e-6);
  }

  // Elevations in feet are divided by 3.2808 to get metres: 433 ft is about 132 m.
  const ExpectedWaypoint ksea_{"KSEA", "A      KSEA", 1, {47.449, -122.3093}, 433 / 3.2808};
  const ExpectedWaypoint kpdx_{"KPDX", "A      KPDX", 1, {45.5887, -122.5975}, 31 / 3.2808};
  const ExpectedWaypoint sea_{"SEA", "VK1    SEA", 3, {47.4354, -122.31}, 0};
  const ExpectedWaypoint dondo_{"DONDO", "WK1    DONDO", 2, {47.364, -122.309}, 0};
  const ExpectedWaypoint rnt_{"RNT", "NK1    RNT", 4, {47.4954, -122.2147}, 0};
  const ExpectedWaypoint olm_{"OLM", "VK1    OLM", 3, {46.9716, -122.9018}, 0};
};

TEST_F(GpsFlightPlanTest, RouteCreationLeavesOriginToDestination) {
  aircraft_ = {47.0, -122.0};
  gps_.Set("FlightPlanNewWaypointICAO", "A      KPDX");
  gps_.Set("FlightPlanDirectToDestination", 1);
  // A direct-to with only a destination puts the present position in front as PPOS, type 5, at the
  // aircraft's latitude, with the destination active.
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"PPOS", "KPDX"}));
  gps_.Set("FlightPlanWaypointIndex", 0);
  EXPECT_EQ(gps_.Number("FlightPlanWaypointType"), 5);
  EXPECT_EQ(gps_.Number("FlightPlanWaypointLatitude"), 47.0);
  EXPECT_EQ(gps_.Number("FlightPlanActiveWaypoint"), 1);

  aircraft_ = ksea_.position;
  CreateRoute("KSEA", "KPDX");
  ExpectPlan({ksea_, kpdx_}, 1);
}

TEST_F(GpsFlightPlanTest, InsertionsDeletionsAndEveryWaypointProperty) {
  CreateRoute("KSEA", "KPDX");
  Insert("VK1    SEA", 1);
  Insert("WK1    DONDO", 2);
  Insert("VK1    OLM", 3);
  Insert("NK1    RNT", 99);  // past the end: appended
  ExpectPlan({ksea_, sea_, dondo_, olm_, kpdx_, rnt_}, 1);

  // Deleting the higher index first keeps index 2 on DONDO; in the other order index 5 would be
  // past the end and RNT would stay.
  gps_.Set("FlightPlanDeleteWaypoint", 5);
  gps_.Set("FlightPlanDeleteWaypoint", 2);
  ExpectPlan({ksea_, sea_, olm_, kpdx_}, 1);

  InsertLatLon(47.5, -122.5, "WPT-01", 2);
  ExpectPlan({ksea_, sea_, {"WPT-01", "", 5, {47.5, -122.5}, 0}, olm_, kpdx_}, 1);

  // Keys the database lacks and nonsense indexes add nothing.
  Insert("WK1    NOSUCH", 1);
  gps_.Set("FlightPlanNewWaypointICAO", "A      KPDX");
  // An add at -1, deletes at 17 and -2, and a latitude of 123 outside plus or minus 90 must all
  // leave the plan unchanged.
  gps_.Set("FlightPlanAddWaypoint", -1);
  gps_.Set("FlightPlanDeleteWaypoint", 17);
  gps_.Set("FlightPlanDeleteWaypoint", -2);
  InsertLatLon(123.0, 0.0, "BAD", 1);
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "WPT-01", "OLM", "KPDX"}));
}

TEST_F(GpsFlightPlanTest, ActiveWaypointMovesWithEditsAndDirectTo) {
  CreateRoute("KSEA", "KPDX");
  Insert("VK1    SEA", 1);
  Insert("WK1    DONDO", 2);
  Insert("VK1    OLM", 3);
  EXPECT_TRUE(gps_.Set("FlightPlanActiveWaypoint", 2));
  // The plan has five waypoints, 0 to 4, so 5 is refused and Set returns false.
  EXPECT_FALSE(gps_.Set("FlightPlanActiveWaypoint", 5));  // outside: kept
  EXPECT_EQ(gps_.Number("FlightPlanActiveWaypoint"), 2);

  // Removing a waypoint before the active one keeps the same one active;
  // removing the active one makes the next active.
  gps_.Set("FlightPlanDeleteWaypoint", 1);
  EXPECT_EQ(gps_.Number("FlightPlanActiveWaypoint"), 1);
  gps_.Set("FlightPlanWaypointIndex", 1);
  EXPECT_EQ(gps_.Text("FlightPlanWaypointIdent"), "DONDO");
  gps_.Set("FlightPlanDeleteWaypoint", 1);
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "OLM", "KPDX"}));
  EXPECT_EQ(gps_.Number("FlightPlanActiveWaypoint"), 1);

  // The FMC's direct-to a waypoint further on: the waypoints before it go,
  // the present position goes in front of it and becomes active.
  Insert("VK1    SEA", 1);
  Insert("WK1    DONDO", 2);
  aircraft_ = {47.40, -122.35};
  const double a = gps_.Number("FlightPlanActiveWaypoint");
  ASSERT_EQ(a, 1);
  const int target = 3;  // OLM
  // Deleting at the active index target - a = 2 times removes SEA, then DONDO, bringing OLM to 1;
  // T-P added at 1 pushes OLM to 2 and becomes active, with zero remaining distance as it sits at
  // the aircraft.
  for (int i = 0; i < target - int(a); ++i) gps_.Set("FlightPlanDeleteWaypoint", a);
  gps_.Set("FlightPlanNewWaypointLatitude", aircraft_.latDeg);
  gps_.Set("FlightPlanNewWaypointLongitude", aircraft_.lonDeg);
  gps_.Set("FlightPlanNewWaypointIdent", "T-P");
  gps_.Set("FlightPlanAddWaypoint", a);
  gps_.Set("FlightPlanActiveWaypoint", a);
  ExpectPlan({ksea_, {"T-P", "", 5, aircraft_, 0}, olm_, kpdx_}, 1);
}

TEST_F(GpsFlightPlanTest, PlanWideValuesAreKeptAndReadBack) {
  CreateRoute("KSEA", "KPDX");
  // A positive cruising altitude is stored and read back; a negative one is refused.
  EXPECT_TRUE(gps_.Set("FlightPlanCruisingAltitude", 10050.0));
  EXPECT_EQ(gps_.Number("FlightPlanCruisingAltitude"), 10050.0);
  EXPECT_FALSE(gps_.Set("FlightPlanCruisingAltitude", -5.0));
  EXPECT_TRUE(gps_.Set("FlightPlanDescription", "KSTRN - KSEA/16L, KPDX/28R"));
  EXPECT_EQ(gps_.Text("FlightPlanDescription"), "KSTRN - KSEA/16L, KPDX/28R");
  EXPECT_TRUE(gps_.Set("FlightPlanIsActiveWaypointLocked", 0.0));
  EXPECT_EQ(gps_.Number("FlightPlanIsActiveWaypointLocked"), 0);
  // A new direct route forgets the old description and its runways.
  gps_.Set("FlightPlanNewWaypointICAO", "A      KPDX");
  gps_.Set("FlightPlanDirectToDestination", 1);
  EXPECT_EQ(gps_.Text("FlightPlanDescription"), "");
  // The cruising altitude applies to the whole plan and survives the new route.
  EXPECT_EQ(gps_.Number("FlightPlanCruisingAltitude"), 10050.0);
  // Direct to a key the database lacks changes nothing.
  gps_.Set("FlightPlanNewWaypointICAO", "A      KXXX");
  gps_.Set("FlightPlanDirectToDestination", 1);
  // Still the {PPOS, KPDX} route the previous direct-to built.
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"PPOS", "KPDX"}));
}

}  // namespace
