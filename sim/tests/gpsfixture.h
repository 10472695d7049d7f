// The GPS service over the small fixture database, driven through its C
// interfaces; the plan uses a fixed variation so courses are predictable.
#pragma once

#include <gtest/gtest.h>

#include "sim/gps/gpsservice.h"
#include "sim/navdata/navdataloader.h"
#include "sim/tests/gpsclient.h"
#include "sim/tests/testpaths.h"

namespace {

// The plan's variation callback returns this for every position.
constexpr double VariationDeg = 15.0;

// Loads the fixture folder once per process, on first call. The EXPECTs inside report load
// problems in whichever test calls first.
const navdata::NavDatabase& Fixture() {
  static navdata::NavDatabase database;
  static bool loaded = [] {
    navdata::Diagnostics diagnostics;
    EXPECT_TRUE(navdata::LoadNavDataFolder(sim::testing::TestData("navdata").string(), database, diagnostics));
    EXPECT_EQ(diagnostics.reportedCount(), 0u);
    return true;
  }();
  (void)loaded;
  return database;
}

class GpsServiceTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, aircraft_ and plan_ before service_, and service_
  // before gps_, which needs its interfaces. The service's callback reads aircraft_ on every call,
  // so a test can move the aircraft by assigning it.
  explicit GpsServiceTest(uint32_t delayFrames = 2)
      : plan_([](geo::LatLon) { return VariationDeg; }),
        service_(
            Fixture(), plan_, [this] { return aircraft_; }, delayFrames),
        gps_(service_.PropertyService(), service_.Object()) {}

  void Frames(int n) {
    // Each OnFrame call counts as one frame of request delay.
    for (int i = 0; i < n; ++i) service_.OnFrame();
  }
  // Reads the plan's idents by stepping FlightPlanWaypointIndex, which leaves that index on the
  // last waypoint.
  std::vector<std::string> PlanIdents() {
    std::vector<std::string> idents;
    for (int i = 0; i < int(gps_.Number("FlightPlanWaypointsNumber")); ++i) {
      gps_.Set("FlightPlanWaypointIndex", i);
      idents.push_back(gps_.Text("FlightPlanWaypointIdent"));
    }
    return idents;
  }
  // Two writes in this order: the key chooses the waypoint, then the index inserts it at that
  // position.
  void AddByKey(const char* key, int index) {
    gps_.Set("FlightPlanNewWaypointICAO", key);
    gps_.Set("FlightPlanAddWaypoint", index);
  }

  // Starts at KSEA's datum position, the same values the airport answers report.
  geo::LatLon aircraft_{47.449, -122.3093};
  flightplan::FlightPlan plan_;
  gps::GpsService service_;
  GpsClient gps_;
};

}  // namespace
