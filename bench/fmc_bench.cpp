// What the FMC's tick costs inside the simulator: the flight plan refresh
// with 10, 100 and 1000 waypoints (per refresh and per waypoint), and one
// whole Update on the DATA page with a 100-waypoint plan (per Update); each
// also as a fraction of a 60 Hz frame.
// The FMC talks to the real GPS service through the host table, as in the
// simulator.
#include <benchmark/benchmark.h>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/tests/support/fmcharness.h"

namespace {

constexpr double FrameAt60HzSeconds = 1.0 / 60.0;

// The FMC tests' harness as kestrane-sim installs the GPS, with a plan of
// KSEA, n - 2 user waypoints and KPDX.
struct BenchSimulator : fmc::testing::FmcHarness {
  explicit BenchSimulator(int waypoints) : FmcHarness(fmc::testing::SimulatorGps()) {
    LoadGeneratedPlan(static_cast<uint32_t>(waypoints));
  }
};

// The share of a 60 Hz frame one iteration takes.
void AddFrameCounter(benchmark::State& state) {
  state.counters["frame_fraction"] = benchmark::Counter(
      FrameAt60HzSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

// One Update with the half-second refresh on every call, or never: without
// it the simulation time stands, so no call reaches the next refresh.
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
    if (refreshEveryCall) simulator.simulation.SetTimeSeconds(simulator.simulation.TimeSeconds() + 1.0);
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
