// A simulation with the test navigation data whose aircraft is FlightGear's
// (the fake one), as kestrane-sim builds it with --flightgear.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/core/simulation.h"
#include "sim/flightgear/flightgearcomponent.h"
#include "sim/flightgear/tests/fakepropertyserver.h"
#include "sim/flightgear/tests/pollwait.h"
#include "sim/navigation/navigationsetup.h"

namespace flightgear::testing {

// Members are destroyed in reverse order, so the simulation and its component go before the
// server, and reports, which the report callback fills, goes last.
struct Bridge {
  // Quick: short intervals and timeouts, so a test sees many rounds in
  // moments; AsShipped: kestrane-sim's own.
  enum class Timing { Quick, AsShipped };

  explicit Bridge(std::string planPath = "", Timing timing = Timing::Quick) {
    using std::chrono::milliseconds;
    // Seeds an empty route (no waypoints, current -1), so the component's first reads find
    // FlightGear's route manager empty.
    server.SetProperty("/autopilot/route-manager/route/num", "0");
    server.SetProperty("/autopilot/route-manager/current-wp", "-1");
    // LoadPlan turns a plan's ends into waypoints only for airports the server knows, so these two
    // can be departure or destination.
    server.SetAirport("KSEA", 47.449, -122.3093);
    server.SetAirport("KPDX", 45.5887, -122.5975);
    navigation::NavigationSetup setup;
    setup.navdataFolder = std::string(KESTRANE_SOURCE) + "/sim/tests/testdata/navdata";
    setup.flightPlanPath = planPath;
    FlightGearComponent::Settings settings;
    // The server listens on a port the kernel picked.
    settings.connection.port = server.port();
    if (timing == Timing::Quick) {
      settings.connection.retryDelay = milliseconds(20);
      settings.connection.answerTimeout = milliseconds(500);
      settings.connection.firstAnswerTimeout = milliseconds(500);
      settings.pollInterval = milliseconds(5);
      settings.radioInterval = milliseconds(10);
      settings.routeInterval = milliseconds(30);
    }
    // Collects each line the connection reports, so tests can check what was said on connecting
    // and on loss.
    settings.connection.report = [this](const std::string& line) { reports.push_back(line); };
    // InstallNavigation calls this to build the aircraft; the fixture keeps the shared navigation
    // and a raw pointer to the component whose unique_ptr it hands over.
    setup.aircraft = [&](std::shared_ptr<navigation::Navigation> shared) {
      navigation = shared;
      auto made = std::make_unique<FlightGearComponent>(shared, settings);
      component = made.get();
      return made;
    };
    std::string error;
    EXPECT_TRUE(navigation::InstallNavigation(simulation, setup, error)) << error;
  }
  void Step() { navigation::StepFrame(simulation, 1.0 / 30); }
  std::string PlanIdents() const {
    std::string idents;
    // Space-joined idents, the same form as the server's RouteIdents, so Agree can compare the two
    // strings directly.
    for (const auto& waypoint : navigation->plan.waypoints()) idents += (idents.empty() ? "" : " ") + waypoint.ident;
    return idents;
  }
  bool Agree(const std::string& idents) {
    // True once Kestrane's plan and the server's route show the same idents in the same order.
    return StepUntil([&] { return PlanIdents() == idents && server.RouteIdents() == idents; });
  }
  std::string Current() const { return server.Property("/autopilot/route-manager/current-wp"); }
  // Generous: a loaded machine may take a while over a few rounds of reads.
  bool StepUntil(const std::function<bool()>& done) {
    // Each check is preceded by one 1/30 s frame; PollUntil is given 5000 ms.
    return PollUntil([&] { Step(); }, done, std::chrono::milliseconds(5000));
  }

  std::vector<std::string> reports;
  FakePropertyServer server;
  sim::Simulation simulation;
  std::shared_ptr<navigation::Navigation> navigation;
  // Null until the aircraft callback runs during construction.
  FlightGearComponent* component = nullptr;
};

}  // namespace flightgear::testing
