// What one frame of kestrane-sim costs the host with N gauge instances: the
// time step, the components it always has (GPS, aircraft, with a loaded
// flight plan) and four service-code calls per instance. The
// gauge is the test module's "Trivial", which reads the time as every real
// gauge does, so what is measured is the host's own work.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/simcomponents.h"
#include "sim/app/commandqueue.h"
#include "sim/app/console.h"
#include "sim/app/frameloop.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/loader/gaugehost.h"

namespace fs = std::filesystem;

namespace {

constexpr double FrameAt60HzSeconds = 1.0 / 60.0;

// A simulator folder whose one aircraft has `instances` trivial gauges.
fs::path MakeRoot(int instances) {
  std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path root = pattern;
  fs::create_directories(root / "Gauges");
  fs::copy_file(KESTRANE_TEST_GAUGE, root / "Gauges" / "TestGauge.so");
  const fs::path aircraft = root / "SimObjects" / "Airplanes" / "Bench";
  fs::create_directories(aircraft / "panel");
  std::ofstream(aircraft / "aircraft.cfg") << "[fltsim.0]\ntitle=Bench\n";
  std::ofstream panel(aircraft / "panel" / "panel.cfg");
  panel << "[Window00]\n";
  for (int i = 0; i < instances; ++i) panel << "gauge" << i << "=TestGauge!Trivial, 0, 0\n";
  return root;
}

void BM_SimulatorFrame(benchmark::State& state) {
  const int instances = static_cast<int>(state.range(0));
  const fs::path root = MakeRoot(instances);
  if (root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    sim::Simulation simulation;
    std::string error;
    const bool components = bench::InstallSimulatorComponents(simulation, error);
    sim::ScopedCurrentSimulation current(simulation);
    sim::GaugeHost gauges;
    std::vector<std::string> errors;
    if (!components) {
      state.SkipWithError(error.c_str());
    } else if (!gauges.Load(root, "Bench", errors) || gauges.InstanceCount() != static_cast<size_t>(instances)) {
      state.SkipWithError("the bench aircraft did not load");
    } else {
      sim::Console console(simulation, gauges, root, [](const std::string&) {});
      sim::CommandQueue commands;
      sim::FrameLoop loop(simulation, gauges, console, commands, [](const std::string&) {});
      for (auto _ : state) loop.Step(FrameAt60HzSeconds);
      // Share of a 60 Hz frame's 16.7 ms that the host takes (CPU time).
      state.counters["of_60Hz_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * FrameAt60HzSeconds,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
  }
  fs::remove_all(root);
}
BENCHMARK(BM_SimulatorFrame)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
