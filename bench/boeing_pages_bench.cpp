// One full FMC tick with a 100-waypoint plan, as the gauge runs it once per
// simulation step, on the Boeing LEGS and RTE pages and the Airbus F-PLN
// page: with the flight plan refresh (at most twice a second) and without
// it (every other tick). A 60 Hz frame is 16.7 ms; the figures are per tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/debuglog.h"
#include "fmc/tests/support/fmcharness.h"

namespace {

// The unit on the FMC tests' harness with its test-plan GPS (a still
// aircraft, a fixed variation) flying a generated plan.
template <typename Unit>
struct Cockpit {
  fmc::testing::FmcHarness harness{fmc::testing::TestPlanGps()};
  std::unique_ptr<Unit> unit;
  std::string error;  // empty when the FMC holds the whole plan

  explicit Cockpit(uint32_t waypoints) {
    harness.LoadGeneratedPlan(waypoints);
    fmc::SetDebugLogEnabled(false);
    unit = std::make_unique<Unit>();
    // First refreshes and the airport lookups they start, out of the way.
    for (int i = 0; i < 40; ++i) Tick(0.1);
    if (unit->waypointCount != waypoints)
      error =
          "the FMC holds " + std::to_string(unit->waypointCount) + " of " + std::to_string(waypoints) + " waypoints";
  }
  void Tick(double seconds) { harness.Frame(*unit, seconds); }
};

// state.range(0): the page; state.range(1): 1 when every tick refreshes.
void BM_BoeingUpdate(benchmark::State& state) {
  Cockpit<fmc::BoeingFMC> cockpit(100);
  if (!cockpit.error.empty()) {
    state.SkipWithError(cockpit.error.c_str());
    return;
  }
  cockpit.unit->currentPage = static_cast<int32_t>(state.range(0));
  cockpit.unit->pageIndex = 1;  // RTE lists waypoints there; LEGS from line 6 on
  const double step = state.range(1) != 0 ? 0.6 : 0.0;
  for (auto _ : state) {
    cockpit.Tick(step);
    benchmark::DoNotOptimize(cockpit.unit->GetDataLine(0));
  }
}

BENCHMARK(BM_BoeingUpdate)
    ->ArgNames({"page", "refresh"})
    ->Args({fmc::BoeingPage::Legs, 1})
    ->Args({fmc::BoeingPage::Legs, 0})
    ->Args({fmc::BoeingPage::Route, 1})
    ->Args({fmc::BoeingPage::Route, 0});

// state.range(0): 1 when every tick refreshes. The list shown starts in the
// middle of the plan, as after scrolling.
void BM_AirbusFlightPlanUpdate(benchmark::State& state) {
  Cockpit<fmc::AirbusFMC> cockpit(100);
  if (!cockpit.error.empty()) {
    state.SkipWithError(cockpit.error.c_str());
    return;
  }
  cockpit.unit->currentPage = fmc::AirbusPage::FlightPlan;
  cockpit.unit->firstFlightPlanLine = 50;
  const double step = state.range(0) != 0 ? 0.6 : 0.0;
  for (auto _ : state) {
    cockpit.Tick(step);
    benchmark::DoNotOptimize(cockpit.unit->GetDataLine(0));
  }
}

BENCHMARK(BM_AirbusFlightPlanUpdate)->ArgName("refresh")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
