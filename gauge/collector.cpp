#include "gauge/collector.h"

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/host.h"
#include "gauge/airbusexchange.h"
#include "gauge/boeingexchange.h"
#include "gauge/exchangewriter.h"
#include "gauge/moduledata.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"

namespace gauge {

namespace {

constexpr int32_t kServiceLoaded = GAUGE_SERVICE_LOADED;
constexpr int32_t kServiceUnloaded = GAUGE_SERVICE_UNLOADED;
constexpr const char* kSharedDataName = "ORNA_SHARED_DATA";

bool IsBoeing(Kind kind) { return kind == Kind::Boeing; }

bool OpenLink(KindState& state) {
  fsuipc::Result result;
  return fsuipc::OpenLinkInSim(0, &result, state.linkBuffer, kLinkBufferSize);
}

bool ProcessLink() {
  fsuipc::Result result;
  return fsuipc::ProcessLink(&result);
}

void CreateFmc(Kind kind) {
  fmc::DebugLog("Create new FMC");
  if (IsBoeing(kind)) {
    Module().fmc = std::make_unique<fmc::BoeingFMC>();
  } else {
    Module().fmc = std::make_unique<fmc::AirbusFMC>();
  }
}

void FindSharedData() {
  const HostFunctions* host = fmc::Host();
  if (Module().sharedData == nullptr && host != nullptr && host->LookupSharedVar != nullptr) {
    ModuleVar record{};
    host->LookupSharedVar(&record, kSharedDataName);
    Module().sharedData = record.link.pointer;
  }
  // Boeing LEGS and Airbus F-PLN move the display's plan centre.
  if (Module().fmc) Module().fmc->navDisplay.Attach(Module().sharedData);
}

void Load(Kind kind, KindState& state) {
  fmc::SetDebugLogEnabled(false);
  fmc::DebugLog(IsBoeing(kind) ? "Boeing Data Collector Gauge LOADED !!" : "Airbus Data Collector Gauge LOADED !!");
  bool linkUp;
  if (IsBoeing(kind)) {
    if (!state.linked) state.linked = OpenLink(state);
    if (!state.linked) fmc::DebugLog("FSUIPC connection failed");
    linkUp = state.linked;
  } else {
    // An open that fails because the link is already open is fine when
    // this kind knows it works.
    if (OpenLink(state)) state.linked = true;
    linkUp = state.linked;
  }
  if (linkUp) {
    state.status = 1;
    QueueWord(exchange::GaugeId.offset, IsBoeing(kind) ? exchange::BoeingGaugeId : exchange::AirbusGaugeId);
    QueueByte(exchange::GaugeStatus.offset, state.status);
    if (!ProcessLink()) {
      state.linked = false;
      if (IsBoeing(kind)) fmc::DebugLog("FSUIPC_Process failed");
    }
  }
  if (state.instanceCount == 0) {
    if (Module().fmc == nullptr) CreateFmc(kind);
    FindSharedData();
  }
  ++state.instanceCount;
  state.loaded = true;
}

// The FMC goes with the last instance of the kind it was made for; a gauge
// of the other kind on the same panel never takes it away.
void Unload(Kind kind, KindState& state) {
  fmc::DebugLog(IsBoeing(kind) ? "Boeing Data Collector Gauge UNLOADED..." : "Airbus Data Collector Gauge UNLOADED...");
  if (state.linked) {
    QueueWord(exchange::GaugeId.offset, 0);
    // The byte is the Airbus layout's typed character: left set, a unit
    // loaded next would read it as a key.
    if (IsBoeing(kind)) QueueByte(exchange::boeing::Row1Highlight.offset, 0);
    if (!ProcessLink()) state.linked = false;
  }
  if (state.instanceCount > 0) --state.instanceCount;
  if (state.instanceCount == 0 && FmcOfKind(kind) != nullptr) Module().fmc.reset();
}

double SimulationTime() {
  const HostFunctions* host = fmc::Host();
  if (host == nullptr || host->UpdateModuleVar == nullptr) return 0.0;
  ModuleVar time{};
  time.id = MODULE_VAR_SIMULATION_TIME;
  host->UpdateModuleVar(&time);
  return time.value.number;
}

template <typename PageSet, typename Keys>
void PublishAndTakeKeys(PageSet& fmc, KindState& state, void (*publish)(PageSet&, KindState&),
                        void (*queueReads)(Keys&), bool (*dispatch)(PageSet&, const Keys&)) {
  publish(fmc, state);
  Keys keys;
  queueReads(keys);
  if (!ProcessLink()) {
    state.linked = false;  // the flags stay set for the step after the reconnection
    return;
  }
  if (!dispatch(fmc, keys)) return;
  // What the keys changed goes out with their clearing writes, a step sooner
  // than the next publish would carry it. The clearing writes are queued
  // first, so a screen cut short by the link buffer never costs one of them.
  fmc.DrawPage();
  publish(fmc, state);
  if (!ProcessLink()) state.linked = false;
}

void Update(Kind kind, KindState& state) {
  double now = SimulationTime();
  if (!(now > state.lastPublishTime)) return;
  state.lastPublishTime = now;

  // Only when the other kind's FMC went away while this kind stayed loaded.
  if (Module().fmc == nullptr && state.instanceCount > 0) CreateFmc(kind);
  fmc::FMC* fmc = FmcOfKind(kind);
  if (fmc != nullptr) {
    fmc->Update();
  } else if (Module().fmc == nullptr && !IsBoeing(kind)) {
    fmc::DebugLog("No FMC...");
  }

  if (!state.linked) {
    if (IsBoeing(kind)) fmc::DebugLog("Trying to reconnect");
    fsuipc::CloseLink();
    state.linked = OpenLink(state);
    return;
  }
  if (fmc == nullptr) return;
  if (IsBoeing(kind)) {
    PublishAndTakeKeys(static_cast<fmc::BoeingFMC&>(*fmc), state, &QueueBoeingPublish, &QueueBoeingKeyReads,
                       &DispatchBoeingKeys);
  } else {
    PublishAndTakeKeys(static_cast<fmc::AirbusFMC&>(*fmc), state, &QueueAirbusPublish, &QueueAirbusKeyReads,
                       &DispatchAirbusKeys);
  }
}

}  // namespace

void OnGaugeService(Kind kind, int32_t serviceCode) {
  KindState& state = StateOf(kind);
  if (serviceCode == kServiceLoaded || !state.loaded) {
    Load(kind, state);
  } else if (serviceCode == kServiceUnloaded) {
    Unload(kind, state);
  } else {
    Update(kind, state);
  }
}

void ReleaseLeftovers() { Module().fmc.reset(); }

}  // namespace gauge
