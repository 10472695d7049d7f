/*
 * Drives a Bridge, which holds a simulation, the FlightGear component and a FakePropertyServer,
 * and checks that state moves both ways. Properties set in the fake show up as aircraft state, and
 * key events and CDU plan edits reach the fake's tree. Route edits made in the fake reach the
 * navigation plan. Each test steps the bridge until a condition holds, through StepUntil or Agree.
 * It then often takes a fixed number of extra steps to show that nothing more happens, such as a
 * second route load. Route tests load one plan file and compare space-separated ident lists from
 * the plan and from FlightGear's route.
 */
#include "sim/flightgear/flightgearcomponent.h"

#include <gtest/gtest.h>
#include "fmc/core/runwaydesignation.h"
#include "sim/aircraft/radioevents.h"
#include "sim/core/simulation.h"
#include "sim/flightgear/tests/bridgefixture.h"

namespace flightgear {
namespace {

using testing::Bridge;
using testing::FakePropertyServer;

// Nav1's selected frequency path, shared by the tests that set it in the fake and the tests that
// read it back there.
constexpr const char* Nav1 = "/instrumentation/nav[0]/frequencies/selected-mhz";

TEST(FlightGearBridge, TheAircraftIsFlightGears) {
  Bridge bridge;
  // Every value is text, as the telnet interface holds it; the checks below read them back as
  // numbers and booleans on the aircraft state.
  const std::pair<const char*, const char*> properties[] = {
      {"/position/latitude-deg", "45.5887"},
      {"/position/longitude-deg", "-122.5975"},
      {"/position/altitude-ft", "1200"},
      {"/orientation/heading-deg", "275"},
      {"/velocities/groundspeed-kt", "95"},
      {"/gear/gear[0]/wow", "false"},
      {"/environment/magnetic-variation-deg", "15.8"},
      {"/sim/time/elapsed-sec", "640.5"},
      {Nav1, "116.8"},
      {"/instrumentation/nav[0]/nav-id", "SEA"},
      {"/instrumentation/nav[0]/in-range", "true"},
  };
  for (const auto& [path, value] : properties) bridge.server.SetProperty(path, value);
  // The radios are read less often than the motion.
  ASSERT_TRUE(bridge.StepUntil([&] {
    // Both a motion value and a radio value are awaited, so every later check sees the slower
    // radio read done too.
    return bridge.simulation.Aircraft().latitudeDeg == 45.5887 && bridge.simulation.Aircraft().nav1Ident == "SEA";
  }));
  const sim::AircraftState& a = bridge.simulation.Aircraft();
  EXPECT_EQ(a.longitudeDeg, -122.5975);
  EXPECT_EQ(a.altitudeFt, 1200.0);
  EXPECT_EQ(a.headingDeg, 275.0);
  EXPECT_FALSE(a.onGround);
  EXPECT_EQ(a.magneticVariationDeg, 15.8);
  EXPECT_EQ(a.nav1MHz, 116.8);
  EXPECT_EQ(a.nav1Ident, "SEA");
  // GE rather than EQ: the simulation's time may already be past FlightGear's elapsed seconds when
  // it is checked.
  EXPECT_GE(bridge.simulation.TimeSeconds(), 640.5);

  // Moving the aircraft in FlightGear moves it here.
  bridge.server.SetProperty("/position/latitude-deg", "46.0");
  // A second change shows that the position keeps being polled, not read just once.
  ASSERT_TRUE(bridge.StepUntil([&] { return bridge.simulation.Aircraft().latitudeDeg == 46.0; }));
}

TEST(FlightGearBridge, RadioKeyEventsTuneFlightGear) {
  Bridge bridge;
  // Nav1 starts at 110.3, so the first case's 116.80 can only come from the event.
  bridge.server.SetProperty(Nav1, "110.3");
  ASSERT_TRUE(bridge.StepUntil([&] { return bridge.component->connection().connected(); }));
  // Each case pairs a simulator event and its parameter with the property it must change and the
  // exact text the fake must then hold; the two ADF cases write the same path.
  const struct {
    int32_t event;
    uint32_t parameter;
    const char* path;
    const char* value;
  } cases[] = {
      {aircraft::Nav1Set, 0x1680, Nav1, "116.80"},
      {aircraft::Nav2Set, 0x1330, "/instrumentation/nav[1]/frequencies/selected-mhz", "113.30"},
      {aircraft::Obs1Set, 163, "/instrumentation/nav[0]/radials/selected-deg", "163"},
      {aircraft::Adf1Set, 0x3505, "/instrumentation/adf[0]/frequencies/selected-khz", "350.5"},
      {aircraft::Adf1HighSet, 0x2345, "/instrumentation/adf[0]/frequencies/selected-khz", "1234.5"},
  };
  for (const auto& c : cases) {
    bridge.simulation.TriggerEvent(c.event, c.parameter);
    // Each case waits for its own value before the next event fires, so the two ADF cases on one
    // path cannot be mistaken for each other.
    EXPECT_TRUE(bridge.StepUntil([&] { return bridge.server.Property(c.path) == c.value; }))
        << c.path << " is " << bridge.server.Property(c.path);
  }
  // Left as tuned, not put back by a read that was under way.
  for (int i = 0; i < 20; ++i) bridge.Step();
  // 116.8 is the first case's tuning: after twenty more steps of reading, the aircraft must still
  // hold it rather than the 110.3 it started with.
  EXPECT_EQ(bridge.simulation.Aircraft().nav1MHz, 116.8);
}

TEST(FlightGearBridge, TuningWhileFlightGearIsAwayReachesItWhenItIsBack) {
  Bridge bridge;
  ASSERT_TRUE(bridge.StepUntil([&] { return bridge.component->connection().connected(); }));
  // Silencing the fake makes gets go unanswered, which drops the connection while the server keeps
  // listening.
  bridge.server.SetSilent(true);
  ASSERT_TRUE(bridge.StepUntil([&] { return !bridge.component->connection().connected(); }));
  // The event fires while no connection is up; the test expects the tuning to arrive once the
  // connection comes back.
  bridge.simulation.TriggerEvent(aircraft::Nav1Set, 0x1750);
  bridge.server.SetSilent(false);
  ASSERT_TRUE(bridge.StepUntil([&] { return bridge.server.Property(Nav1) == "117.50"; }));
  // Two connections: the one dropped by silence and the one that carried the set.
  EXPECT_EQ(bridge.server.ConnectionCount(), 2u);
  std::string status;
  // The status must name the fake's loopback address and port and say connected, since the second
  // connection is up.
  bridge.component->AppendStatus(bridge.simulation, status);
  EXPECT_NE(status.find("flightgear 127.0.0.1:" + std::to_string(bridge.server.port()) + " connected"),
            std::string::npos)
      << status;
  // At least three reports are needed, and the second must name the unanswered request that
  // dropped the first connection.
  ASSERT_GE(bridge.reports.size(), 3u);
  EXPECT_NE(bridge.reports[1].find("did not answer"), std::string::npos) << bridge.reports[1];
}

using Waypoint = FakePropertyServer::RouteWaypoint;

// KESTRANE_SOURCE is a macro holding the source root, so the plan file is found from any working
// directory.
const std::string Plan = std::string(KESTRANE_SOURCE) + "/sim/tests/testdata/kstrn-export.pln";
const Waypoint Btg{"BTG", 45.7478, -122.5915};
const Waypoint Tolee{"TOLEE", 46.695, -122.795};

TEST(FlightGearRoute, ThePlanIsFlightGearsRouteAndItsActiveWaypoint) {
  Bridge bridge(Plan);
  // The plan's ends are KSEA and KPDX, with five fixes between; with no runways chosen, the
  // airports go to FlightGear without a runway suffix.
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX")) << bridge.server.RouteIdents();
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.Current() == "1"; })) << bridge.Current();
  EXPECT_EQ(bridge.server.Property("/autopilot/route-manager/active"), "true");
  EXPECT_EQ(bridge.server.LoadCount(), 1u);

  // Direct to OLM on the CDU.
  bridge.navigation->plan.SetActiveIndex(4);
  // Index 4 in "KSEA SEA DONDO WPT-01 OLM LAC KPDX" is OLM, and FlightGear's current-wp must also
  // read 4, so both sides count the departure airport as waypoint 0.
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.Current() == "4"; })) << bridge.Current();
  // FlightGear sequences to LAC.
  bridge.server.SetProperty("/autopilot/route-manager/current-wp", "5");
  // 5 is LAC: the plan follows FlightGear's sequencing.
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.navigation->plan.activeIndex() == 5; }));
  for (int i = 0; i < 20; ++i) bridge.Step();
  EXPECT_EQ(bridge.server.LoadCount(), 1u) << "moving the active waypoint reloads no route";
  EXPECT_EQ(bridge.Current(), "5");

  // FlightGear past the end of its route moves no active waypoint, and is
  // not sent back along it.
  bridge.server.SetProperty("/autopilot/route-manager/current-wp", "-1");
  for (int i = 0; i < 20; ++i) bridge.Step();
  // The plan stays on LAC (5) and current-wp stays -1: the bridge neither copies -1 into the plan
  // nor writes 5 back.
  EXPECT_EQ(bridge.navigation->plan.activeIndex(), 5u);
  EXPECT_EQ(bridge.Current(), "-1");
}

// Runway choices go in through simulation named variables, each packed by PackRunwayDesignation;
// the route tests then watch them arrive in FlightGear.
void ChooseRunways(sim::Simulation& simulation, const char* departure, const char* arrival) {
  simulation.SetNamedVar(simulation.NamedVarId("KSTRN_DEP_RWY_DESIGNATION"), fmc::PackRunwayDesignation(departure));
  simulation.SetNamedVar(simulation.NamedVarId("KSTRN_ARR_RWY_DESIGNATION"), fmc::PackRunwayDesignation(arrival));
}

// The fake reads no file of ours: what reaches it came over the connection.
TEST(FlightGearRoute, TheRouteGoesOverTheConnectionWithNamesPositionsAndRunways) {
  Bridge bridge(Plan);
  ChooseRunways(bridge.simulation, "16L", "28R");
  // With runways chosen, each end is named airport-runway: KSEA-16L and KPDX-28R here.
  ASSERT_TRUE(bridge.StepUntil([&] {
    return bridge.server.RouteIdents() == "KSEA-16L SEA DONDO WPT-01 OLM LAC KPDX-28R";
  })) << bridge.server.RouteIdents();
  EXPECT_EQ(bridge.server.Property("/autopilot/route-manager/departure/runway"), "16L");
  EXPECT_EQ(bridge.server.Property("/autopilot/route-manager/destination/runway"), "28R");
  const auto& user = bridge.navigation->plan.waypoints()[3];
  ASSERT_EQ(user.ident, "WPT-01");
  // std::to_string prints six decimals, so the user waypoint's position must reach FlightGear as
  // the plan holds it, to that precision.
  EXPECT_EQ(bridge.server.Property("/autopilot/route-manager/route/wp[3]/latitude-deg"),
            std::to_string(user.position.latDeg));
  EXPECT_EQ(bridge.server.Property("/autopilot/route-manager/route/wp[3]/longitude-deg"),
            std::to_string(user.position.lonDeg));
  // The ends named by their runways are the plan's airports: nothing more
  // to hand over, and the plan keeps its own.
  for (int i = 0; i < 20; ++i) bridge.Step();
  EXPECT_EQ(bridge.server.LoadCount(), 1u);
  EXPECT_EQ(bridge.PlanIdents(), "KSEA SEA DONDO WPT-01 OLM LAC KPDX");

  // Another arrival runway on the CDU goes too; one on a single-digit
  // runway as FlightGear names it.
  ChooseRunways(bridge.simulation, "16L", "3");
  // A runway given as "3" must appear as KPDX-03, with two digits, and costs exactly one more
  // load.
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.server.RouteIdents().ends_with("KPDX-03"); }))
      << bridge.server.RouteIdents();
  EXPECT_EQ(bridge.server.LoadCount(), 2u);
  EXPECT_EQ(bridge.server.SavedFileCount(), 1u) << "one file in FlightGear's Export folder, rewritten";
}

// An airport-to-airport direct (FROM/TO alone) replaces FlightGear's route
// and is not taken back from it.
TEST(FlightGearRoute, ARouteOfTwoAirportsAloneReplacesFlightGearsRoute) {
  Bridge bridge(Plan);
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX"));
  while (bridge.navigation->plan.size() > 2) bridge.navigation->plan.Erase(1);
  EXPECT_TRUE(bridge.Agree("KSEA KPDX")) << bridge.PlanIdents() << " / " << bridge.server.RouteIdents();
  // Extra steps show that the route read back from FlightGear does not bring the erased fixes back
  // into the plan.
  for (int i = 0; i < 20; ++i) bridge.Step();
  EXPECT_EQ(bridge.PlanIdents(), "KSEA KPDX");
}

TEST(FlightGearRoute, WhatFlightGearCannotPlaceStaysInThePlanAndIsNotSentAgain) {
  Bridge bridge(Plan);
  // With KPDX unknown to the fake, the loaded route ends at LAC, one airport short of the plan.
  bridge.server.ForgetAirport("KPDX");
  ASSERT_TRUE(bridge.StepUntil([&] { return bridge.server.RouteIdents() == "KSEA SEA DONDO WPT-01 OLM LAC"; }))
      << bridge.server.RouteIdents();
  // Thirty steps in which that difference must neither cause a new load nor take KPDX out of the
  // plan.
  for (int i = 0; i < 30; ++i) bridge.Step();
  EXPECT_EQ(bridge.server.LoadCount(), 1u);
  EXPECT_EQ(bridge.PlanIdents(), "KSEA SEA DONDO WPT-01 OLM LAC KPDX");
  // A pilot's edit after that is still an edit.
  bridge.server.SetRoute({{"KSEA", 47.449, -122.3093}, {"SEA", 47.4354, -122.31}, Btg}, 1);
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.PlanIdents() == "KSEA SEA BTG"; })) << bridge.PlanIdents();
}

TEST(FlightGearRoute, AHomeFolderFlightGearCannotSaveIntoKeepsTheRouteOnTheCduAndSaysWhy) {
  // An empty home and one with a space: both must produce a report naming the home folder, no
  // load, and an unchanged plan.
  for (const char* home : {"", "/home/a pilot/.fgfs"}) {
    SCOPED_TRACE(home);
    Bridge bridge(Plan);
    bridge.server.SetProperty("/sim/fg-home", home);
    for (int i = 0; i < 50; ++i) bridge.Step();
    ASSERT_TRUE(bridge.StepUntil(
        [&] { return !bridge.reports.empty() && bridge.reports.back().find("home folder") != std::string::npos; }));
    EXPECT_EQ(bridge.server.LoadCount(), 0u);
    EXPECT_EQ(bridge.PlanIdents(), "KSEA SEA DONDO WPT-01 OLM LAC KPDX");
  }
}

TEST(FlightGearRoute, AnEditInFlightGearReachesThePlanWithItsFacility) {
  Bridge bridge(Plan);
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX"));
  // The pilot's route drops DONDO, WPT-01 and LAC and puts BTG between OLM and KPDX; the current
  // waypoint 2 is OLM.
  auto route = std::vector<Waypoint>{{"KSEA", 47.449, -122.3093},
                                     {"SEA", 47.4354, -122.31},
                                     {"OLM", 46.9716, -122.9018},
                                     Btg,
                                     {"KPDX", 45.5887, -122.5975}};
  bridge.server.SetRoute(route, 2);
  ASSERT_TRUE(bridge.Agree("KSEA SEA OLM BTG KPDX")) << bridge.PlanIdents();
  const auto& btg = bridge.navigation->plan.waypoints()[3];
  EXPECT_EQ(btg.type, flightplan::WaypointType::Vor) << "BTG is the database's VOR, not a user waypoint";
  EXPECT_EQ(btg.icaoKey, "VK1    BTG");
  // FlightGear's current waypoint comes with the next read of its route,
  // which may be a step after the idents agree.
  EXPECT_TRUE(bridge.StepUntil([&] { return bridge.navigation->plan.activeIndex() == 2u; }))
      << bridge.navigation->plan.activeIndex();
}

TEST(FlightGearRoute, EditsOnBothSidesAtOnceAreAllKeptOnce) {
  Bridge bridge(Plan);
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX"));
  // Loads counted before the simultaneous edits, so the merged write is measured from here.
  const size_t loads = bridge.server.LoadCount();
  // Between two reads: the CDU deletes DONDO, the pilot adds TOLEE in FlightGear.
  bridge.navigation->plan.Erase(2);
  bridge.server.SetRoute({{"KSEA", 47.449, -122.3093},
                          {"SEA", 47.4354, -122.31},
                          {"DONDO", 47.364, -122.309},
                          {"WPT-01", 47.1, -122.6},
                          {"OLM", 46.9716, -122.9018},
                          Tolee,
                          {"LAC", 47.008, -122.5564},
                          {"KPDX", 45.5887, -122.5975}},
                         1);
  // The merge keeps both edits: DONDO gone as the CDU wanted, TOLEE in as the pilot wanted.
  ASSERT_TRUE(bridge.Agree("KSEA SEA WPT-01 OLM TOLEE LAC KPDX"))
      << bridge.PlanIdents() << " / " << bridge.server.RouteIdents();
  for (int i = 0; i < 20; ++i) bridge.Step();
  EXPECT_EQ(bridge.server.LoadCount(), loads + 1) << "the merged route is written once";
}

TEST(FlightGearRoute, AnEmptyPlanTakesFlightGearsRouteAndAClearedPlanClearsIt) {
  Bridge bridge;
  // A Bridge with no plan path starts with an empty plan, so FlightGear's route is the only one.
  bridge.server.SetRoute({{"KSEA", 47.449, -122.3093}, Btg, {"KPDX", 45.5887, -122.5975}}, 1);
  ASSERT_TRUE(bridge.Agree("KSEA BTG KPDX")) << bridge.PlanIdents();
  EXPECT_EQ(bridge.server.LoadCount(), 0u) << "a route both sides hold is not written again";
  bridge.navigation->plan.Clear();
  // An empty ident list on both sides: clearing the plan must clear FlightGear's route too.
  EXPECT_TRUE(bridge.Agree(""));
}

TEST(FlightGearRoute, AFlightGearRestartGetsThePlanAgain) {
  Bridge bridge(Plan);
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX"));
  // A dropped connection plus an emptied route stands for FlightGear restarting without a route.
  bridge.server.Disconnect();
  bridge.server.SetRoute({}, -1);
  ASSERT_TRUE(bridge.Agree("KSEA SEA DONDO WPT-01 OLM LAC KPDX")) << bridge.server.RouteIdents();
  // The plan is expected to go again over the second connection.
  EXPECT_EQ(bridge.server.ConnectionCount(), 2u);
}

}  // namespace
}  // namespace flightgear
