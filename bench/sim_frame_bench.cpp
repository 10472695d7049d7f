// What one frame of kestrane-sim costs the host with N gauge instances: the
// time step, the components it always has (GPS, aircraft, with a loaded
// flight plan) and four service-code calls per instance. The
// gauge is the test module's "Trivial", which reads the time as every real
// gauge does, so what is measured is the host's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/simcomponents.h"
#include "common/testing/simroot.h"
#include "sim/app/commandqueue.h"
#include "sim/app/console.h"
#include "sim/app/frameloop.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/loader/gaugehost.h"

namespace {

constexpr double FrameAt60HzSeconds = 1.0 / 60.0;

// A simulator folder whose one aircraft has `instances` trivial gauges.
void AddBenchAircraft(const common::testing::SimRoot& root, int instances) {
  root.AddTestModule(KESTRANE_TEST_GAUGE, "TestGauge");
  std::string panel = "[Window00]\n";
  for (int i = 0; i < instances; ++i) panel += "gauge" + std::to_string(i) + "=TestGauge!Trivial, 0, 0\n";
  root.AddAircraft("Bench", "Bench", panel);
}

void BM_SimulatorFrame(benchmark::State& state) {
  const int instances = static_cast<int>(state.range(0));
  const common::testing::SimRoot root;
  AddBenchAircraft(root, instances);
  {
    sim::Simulation simulation;
    std::string error;
    const bool components = bench::InstallSimulatorComponents(simulation, error);
    sim::ScopedCurrentSimulation current(simulation);
    sim::GaugeHost gauges;
    std::vector<std::string> errors;
    if (!components) {
      state.SkipWithError(error.c_str());
    } else if (!gauges.Load(root.Path(), "Bench", errors) || gauges.InstanceCount() != static_cast<size_t>(instances)) {
      state.SkipWithError("the bench aircraft did not load");
    } else {
      sim::Console console(simulation, gauges, root.Path(), [](const std::string&) {});
      sim::CommandQueue commands;
      sim::FrameLoop loop(simulation, gauges, console, commands, [](const std::string&) {});
      for (auto _ : state) loop.Step(FrameAt60HzSeconds);
      // Share of a 60 Hz frame's 16.7 ms that the host takes (CPU time).
      state.counters["of_60Hz_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * FrameAt60HzSeconds,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
  }
}
BENCHMARK(BM_SimulatorFrame)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
