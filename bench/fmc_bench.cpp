// What the FMC's tick costs inside the simulator: the flight plan refresh
// with 10, 100 and 1000 waypoints (per refresh and per waypoint), and one
// whole Update on the DATA page with a 100-waypoint plan (per Update); each
// also as a fraction of a 60 Hz frame.
// The FMC talks to the real GPS service through the host table, as in the
// simulator.
#include <benchmark/benchmark.h>

#include <string>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/gpslink.h"
#include "fmc/core/host.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/navigation/navigationsetup.h"

namespace {

using common::GpsProperty;

constexpr double FrameAt60HzSeconds = 1.0 / 60.0;

// A simulator with the FMC tests' navigation data and a plan of KSEA, n - 2
// user waypoints and KPDX.
class BenchSimulator {
 public:
  explicit BenchSimulator(int waypoints) : current_(simulation) {
    navigation::NavigationSetup setup;
    setup.navdataFolder = KESTRANE_FMC_TESTDATA "/navdata";
    std::string error;
    if (!navigation::InstallNavigation(simulation, setup, error)) throw std::runtime_error(error);
    fmc::AttachHost(sim::HostTable(), nullptr);
    fmc::GpsLink gps(sim::HostTable());
    AddByKey(gps, "A      KSEA", 0);
    AddByKey(gps, "A      KPDX", 1);
    for (int i = 0; i < waypoints - 2; ++i) {
      gps.SetNumber(GpsProperty::FlightPlanNewWaypointLatitude, 47.4 - 1.8 * i / waypoints);
      gps.SetNumber(GpsProperty::FlightPlanNewWaypointLongitude, -122.3 - 0.3 * (i % 2));
      gps.SetText(GpsProperty::FlightPlanNewWaypointIdent, "U" + std::to_string(i));
      gps.SetNumber(GpsProperty::FlightPlanAddWaypoint, i + 1);
    }
  }
  ~BenchSimulator() { fmc::AttachHost(nullptr, nullptr); }

  sim::Simulation simulation;

 private:
  static void AddByKey(fmc::GpsLink& gps, const char* key, int index) {
    gps.SetText(GpsProperty::FlightPlanNewWaypointICAO, key);
    gps.SetNumber(GpsProperty::FlightPlanAddWaypoint, index);
  }

  sim::ScopedCurrentSimulation current_;
};

// The share of a 60 Hz frame one iteration takes.
void AddFrameCounter(benchmark::State& state) {
  state.counters["frame_fraction"] =
      benchmark::Counter(FrameAt60HzSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RefreshFlightPlan(benchmark::State& state) {
  const int waypoints = static_cast<int>(state.range(0));
  BenchSimulator simulator(waypoints);
  fmc::BoeingFMC fmc;
  fmc.RefreshFlightPlan();
  if (fmc.waypointCount != static_cast<uint32_t>(waypoints)) {
    state.SkipWithError("the plan was not built");
    return;
  }
  for (auto _ : state) {
    fmc.RefreshFlightPlan();
    benchmark::DoNotOptimize(fmc.flightPlan.data());
  }
  // Seconds per waypoint of one refresh.
  state.counters["per_waypoint"] =
      benchmark::Counter(waypoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  AddFrameCounter(state);
}
BENCHMARK(BM_RefreshFlightPlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One Update per 60 Hz frame: the refresh runs on one frame in thirty.
void BM_UpdateOnDataPage(benchmark::State& state) {
  const int waypoints = static_cast<int>(state.range(0));
  const bool refreshEveryCall = state.range(1) != 0;
  BenchSimulator simulator(waypoints);
  fmc::BoeingFMC fmc;
  fmc.currentPage = fmc::BoeingPage::DataIndex;
  fmc.RefreshFlightPlan();
  if (fmc.waypointCount != static_cast<uint32_t>(waypoints)) {
    state.SkipWithError("the plan was not built");
    return;
  }
  for (auto _ : state) {
    simulator.simulation.SetTimeSeconds(simulator.simulation.TimeSeconds() +
                                        (refreshEveryCall ? 1.0 : FrameAt60HzSeconds));
    fmc.Update();
    benchmark::DoNotOptimize(fmc.GetDataLine(0));
  }
  AddFrameCounter(state);
}
BENCHMARK(BM_UpdateOnDataPage)
    ->ArgNames({"waypoints", "refresh_every_call"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
