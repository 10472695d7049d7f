// What one data collector gauge update costs inside the simulator, with the
// components kestrane-sim always has (GPS, aircraft, a loaded flight plan)
// running each frame: the FMC's
// Update on a page that draws the loaded plan (LEGS, F-PLN), the whole
// publish of its layout and the key reads, in one exchange over the
// in-sim link to the simulator's offset service. With a key pressed, the
// key's operation and the second exchange that clears the flag come on top.
// With side R open, its own draw, publish and key reads come on top of
// side L's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/simcomponents.h"
#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/host.h"
#include "gauge/collector.h"
#include "gauge/moduledata.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/sideshift.h"
#include "platform/fsuipc/fsuipc.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/navigation/navigationsetup.h"
#include "sim/offsets/offsetservice.h"

namespace {

constexpr double FrameAt60HzSeconds = 1.0 / 60.0;

void BM_GaugeUpdate(benchmark::State& state) {
  const auto layout = static_cast<exchange::Layout>(state.range(0));
  const bool keyPressed = state.range(1) != 0;
  const bool sideR = state.range(2) != 0;
  sim::Simulation simulation;
  std::string error;
  if (!bench::InstallSimulatorComponents(simulation, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  sim::ScopedCurrentSimulation current(simulation);
  offsets::ServerOptions options;
  options.port = 0;
  options.log = [](const std::string&) {};
  auto owned = std::make_unique<offsets::OffsetService>(options);
  offsets::OffsetService& service = *owned;
  if (!service.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  simulation.AddComponent(std::move(owned));
  fmc::AttachHost(sim::HostTable(), nullptr);
  gauge::OnGaugeService(layout, GAUGE_SERVICE_LOADED);
  // A page that draws text: the loaded plan's legs.
  gauge::Module().fmc->currentPage =
      layout == exchange::Layout::Boeing ? int32_t{fmc::BoeingPage::Legs} : int32_t{fmc::AirbusPage::FlightPlan};
  const uint16_t typedChar =
      layout == exchange::Layout::Boeing ? exchange::boeing::TypedChar : exchange::airbus::TypedChar;
  const uint8_t character[] = {'A'}, backspace[] = {layout == exchange::Layout::Boeing ? uint8_t('\\') : uint8_t('[')};
  bool typeNext = true;
  // A second of frames, so the FMC has refreshed the loaded plan.
  for (int i = 0; i < 60; ++i) {
    navigation::StepFrame(simulation, FrameAt60HzSeconds);
    gauge::OnGaugeService(layout, GAUGE_SERVICE_PRE_UPDATE);
  }
  if (sideR) {
    const uint8_t asked[] = {1};
    service.Space().Write(exchange::SideRRequest, asked);
    navigation::StepFrame(simulation, FrameAt60HzSeconds);
    gauge::OnGaugeService(layout, GAUGE_SERVICE_PRE_UPDATE);
    const fmc::SideScope asSideR(*gauge::Module().fmc, common::UnitSide::R);
    gauge::Module().fmc->currentPage =
        layout == exchange::Layout::Boeing ? int32_t{fmc::BoeingPage::Legs} : int32_t{fmc::AirbusPage::FlightPlan};
  }
  if (sideR && !gauge::Module().fmc->IsSideOpen(common::UnitSide::R)) state.SkipWithError("side R did not open");
  if (gauge::Module().fmc->waypointCount == 0) {
    state.SkipWithError("the FMC does not see the loaded flight plan");
  }

  for (auto _ : state) {
    if (keyPressed) {
      // A display's key write, a direct store into the offset space that
      // costs little next to the update; a letter and CLR in turn keep the
      // scratchpad short.
      service.Space().Write(typedChar, typeNext ? character : backspace);
      typeNext = !typeNext;
    }
    navigation::StepFrame(simulation, FrameAt60HzSeconds);
    gauge::OnGaugeService(layout, GAUGE_SERVICE_PRE_UPDATE);
  }
  state.counters["of_60Hz_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * FrameAt60HzSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(layout == exchange::Layout::Boeing ? "B737 DCG" : "Airbus DCG") +
                 (keyPressed ? ", a key each update" : ", no key") + (sideR ? ", side R open" : ""));
  gauge::OnGaugeService(layout, GAUGE_SERVICE_UNLOADED);
  gauge::StateOf(layout) = gauge::LayoutState{};
  fsuipc::CloseLink();
  fmc::AttachHost(nullptr, nullptr);
}
BENCHMARK(BM_GaugeUpdate)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->ArgNames({"airbus", "key", "sideR"});

}  // namespace

BENCHMARK_MAIN();
