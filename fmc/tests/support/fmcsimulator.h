// An in-process simulator for FMC tests: the fixture navigation data, the
// GPS service "fs9gps", the host function table the FMC reaches it through,
// and helpers that press keys and run frames as the gauge does.
#pragma once

#include <string>
#include <vector>

#include "fmc/core/fmc.h"
#include "fmc/core/gpslink.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"

namespace fmc::testing {

class FmcSimulator {
 public:
  // `flightPlan`: a .pln under fmc/tests/testdata, or empty for no plan.
  explicit FmcSimulator(const std::string& flightPlan = "", uint32_t gpsDelayFrames = 1);
  ~FmcSimulator();
  FmcSimulator(const FmcSimulator&) = delete;
  FmcSimulator& operator=(const FmcSimulator&) = delete;

  // One frame of 1/30 s as the simulator runs it: time, aircraft and GPS,
  // then the gauge's tick of the FMC.
  void Frame(FMC& fmc);
  void Frames(FMC& fmc, int count);
  // Frames until the FMC's request machine is idle again (at most `limit`).
  void UntilIdle(FMC& fmc, int limit = 60);

  // The scratchpad keys, one character each.
  static void Type(FMC& fmc, const std::string& text);

  // The GPS as a test sees it, by property name, through the host table.
  GpsLink& Gps() { return gps_; }
  std::vector<std::string> PlanIdents();
  void LoadFlightPlan(const std::string& path);
  void ClearFlightPlan();
  void PlaceAircraft(double latitudeDeg, double longitudeDeg, bool onGround);

  sim::Simulation simulation;

 private:
  sim::ScopedCurrentSimulation current_;
  GpsLink gps_;
};

}  // namespace fmc::testing
