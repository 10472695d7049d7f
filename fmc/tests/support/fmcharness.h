// The one way FMC tests stand a unit on a host: an in-process Simulation
// behind the simulator's own host function table, serving the GPS, flight
// plan and aircraft the setup asks for; frames run as the simulator and the
// gauge run them; the unit's keys pressed as the gauge presses them.
//
//   FmcHarness host;                                    // no GPS: the FMC's own logic
//   FmcHarness sim{SimulatorGps("ksea-kpdx.pln")};      // as kestrane-sim installs it
//
// Free of gtest, so benchmarks stand their units on it too: a setup step
// that fails goes to ReportHarnessFailure (harnessfailure.h). Tests take
// FmcTest<Unit> from fmctest.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fmc.h"
#include "fmc/core/gpslink.h"
#include "fmc/tests/support/screentext.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/navigation/navigation.h"

namespace fmc::testing {

enum class GpsKind {
  // The host's named variables, events and the rest, but no GPS: for the
  // FMC's own logic.
  None,
  // The simulator's navigation as kestrane-sim installs it: the data in
  // testdata/navdata, a .pln loaded as the simulator loads one, the flying
  // aircraft (motion, radios, variation) starting on the ground at KSEA,
  // frames of 1/30 s.
  Simulator,
  // The same GPS over the small database in testdata/boeingnav, with a
  // plan the test builds from idents and a fixed variation, so leg courses
  // stay the same whatever the date; the aircraft stays where the test puts
  // it; frames of 0.1 s.
  TestPlan,
};

struct HarnessSetup {
  GpsKind gps = GpsKind::None;
  std::string flightPlan;  // a .pln under fmc/tests/testdata, or empty for none
  uint32_t gpsDelayFrames = 1;
};

// Key events as the simulator got them: event id, parameter.
using Events = std::vector<std::pair<int32_t, uint32_t>>;

HarnessSetup SimulatorGps(const std::string& flightPlan = "", uint32_t gpsDelayFrames = 1);
HarnessSetup TestPlanGps();

class FmcHarness {
 public:
  static constexpr double MagneticVariationDeg = 15.0;  // of the TestPlan plan

  explicit FmcHarness(const HarnessSetup& setup = {});
  ~FmcHarness();
  FmcHarness(const FmcHarness&) = delete;
  FmcHarness& operator=(const FmcHarness&) = delete;

  // One frame as the simulator runs it: time, aircraft and GPS, then the
  // gauge's tick of the FMC; by default the setup's frame length.
  void Frame(FMC& unit);
  void Frame(FMC& unit, double seconds);
  void Frames(FMC& unit, int count);
  // Frames until the FMC's request machine is idle again (at most `limit`).
  void UntilIdle(FMC& unit, int limit = 60);

  // The scratchpad keys, one character each.
  static void Type(FMC& unit, const std::string& text);
  // "1L".."6L", "1R".."6R".
  static void Press(FMC& unit, const std::string& key);

  // The GPS as a test sees it, by property name, through the host table.
  GpsLink& Gps() { return gps_; }
  // The plan's idents as the GPS reports them.
  std::vector<std::string> PlanIdents();
  // The simulator's console commands "flightplan FILE" and "flightplan clear".
  void LoadFlightPlan(const std::string& path);
  void ClearFlightPlan();
  // The plan through these idents (airports, VORs, NDBs, fixes) of the
  // database, the first leg active, as the simulator loads a flight plan.
  void LoadPlan(std::initializer_list<const char*> idents);
  void LoadPlan(const std::vector<std::string>& idents);
  // A plan of `count` waypoints: the two airports and user waypoints between.
  void LoadGeneratedPlan(uint32_t count);
  void SetActiveWaypoint(size_t index);

  void PlaceAircraft(double latitudeDeg, double longitudeDeg, bool onGround);
  geo::LatLon AircraftPosition() const;
  // A named variable's value; 0 when never written, as the simulator gives it.
  double NamedVar(const std::string& name);
  // Its eight bytes, as a text packed into one variable reads.
  std::string NamedVarBytes(const std::string& name);
  // The key events the simulator got since the last call.
  Events TakeEvents();

  sim::Simulation simulation;

 private:
  std::shared_ptr<navigation::Navigation> navigation_;
  double frameSeconds_;
  uint64_t seenEvents_ = 0;
  sim::ScopedCurrentSimulation current_;
  GpsLink gps_;

 public:
  // The GPS's navigation data and flight plan.
  navdata::NavDatabase& database;
  flightplan::FlightPlan& plan;
};

}  // namespace fmc::testing
