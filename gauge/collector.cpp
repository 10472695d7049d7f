#include "gauge/collector.h"

#include "common/unitside.h"
#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/host.h"
#include "gauge/exchangewriter.h"
#include "gauge/keyringreader.h"
#include "gauge/moduledata.h"
#include "gauge/unitexchange.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/keyring.h"
#include "platform/exchange/sideshift.h"
#include "platform/fsuipc/fsuipc.h"

namespace gauge {

namespace {

constexpr int32_t ServiceLoaded = GAUGE_SERVICE_LOADED;
constexpr int32_t ServiceUnloaded = GAUGE_SERVICE_UNLOADED;
constexpr const char* SharedDataName = "ORNA_SHARED_DATA";

bool OpenLink(LayoutState& state) {
  fsuipc::Result result;
  return fsuipc::OpenLinkInSim(0, &result, state.linkBuffer, LinkBufferSize);
}

bool ProcessLink() {
  fsuipc::Result result;
  return fsuipc::ProcessLink(&result);
}

// One unit's part of a step: its screen out, its keys in. `sideRAsked`,
// when given, is filled with the request byte a side-R client sets. False
// when the link failed.
bool PublishAndTakeKeys(exchange::Layout layout, fmc::FMC& fmc, LayoutState& state, common::UnitSide side,
                        uint8_t* sideRAsked) {
  const ServingSide serving(side);
  QueuePublish(layout, fmc, state);
  KeyBytes keys;
  QueueKeyReads(layout, keys);
  KeyRingCopy ring;
  QueueKeyRingRead(ring, exchange::OnSide(side, exchange::KeyRing));
  if (sideRAsked != nullptr) {
    fsuipc::Result ignored;
    fsuipc::QueueRead(exchange::SideRRequest, 1, sideRAsked, &ignored);
  }
  if (!ProcessLink()) {
    state.linked = false;  // the flags stay set for the step after the reconnection
    return false;
  }
  bool handled = DispatchKeys(layout, fmc, keys);
  // Every press the ring holds, in the order the server took them, before
  // the redraw: a burst shows whole on the next publish.
  const RingPresses presses = TakeKeyRing(ring);
  for (uint32_t i = 0; i < presses.count; ++i)
    ApplyKey(layout, fmc, presses.presses[i].keyOffset, presses.presses[i].value);
  if (!handled && !presses.headMoves) return true;
  // What the keys changed goes out with their clearing writes and the
  // ring's new head, a step sooner than the next publish would carry it.
  // Those are queued first, so a screen cut short by the link buffer never
  // costs one of them.
  fmc.DrawPage();
  QueuePublish(layout, fmc, state);
  if (!ProcessLink()) state.linked = false;
  return state.linked;
}

// Side R starts on the page set's first page with an empty ring: presses
// sent before it was there were meant for no unit.
bool OpenSideR(fmc::FMC& fmc) {
  const uint8_t answered = 0;
  fsuipc::Result ignored;
  fsuipc::QueueWrite(exchange::SideRRequest, 1, &answered, &ignored);
  if (!EmptyKeyRing(exchange::OnSide(common::UnitSide::R, exchange::KeyRing))) return false;
  fmc.OpenSide(common::UnitSide::R);
  return true;
}

// Side L every step; side R once a client has asked for it, in exchanges of
// its own (one screen fills the link buffer), drawn as that unit.
void ServeUnits(exchange::Layout layout, fmc::FMC& fmc, LayoutState& state) {
  uint8_t sideRAsked = 0;
  const bool sideROpen = fmc.IsSideOpen(common::UnitSide::R);
  if (!PublishAndTakeKeys(layout, fmc, state, common::UnitSide::L, sideROpen ? nullptr : &sideRAsked)) return;
  if (!sideROpen && sideRAsked != 0 && !OpenSideR(fmc)) {
    state.linked = false;
    return;
  }
  if (!fmc.IsSideOpen(common::UnitSide::R)) return;
  const fmc::SideScope asSideR(fmc, common::UnitSide::R);
  fmc.DrawPage();
  PublishAndTakeKeys(layout, fmc, state, common::UnitSide::R, nullptr);
}

// Everything else that differs between the two layouts' gauges.
struct LayoutTraits {
  const char* loadedMessage;
  const char* unloadedMessage;
  // A byte the layout leaves set that means something else in the other
  // layout (the Boeing row 1 highlight is the Airbus typed
  // character): a unit loaded next would read it as a key.
  const exchange::Field* clearedOnUnload;
  // The Boeing gauge opens the link on its first load only; the Airbus gauge
  // tries on every load and keeps an earlier success.
  bool opensLinkOnce;
  // The Boeing gauge reports its link troubles, the Airbus gauge a step
  // without an FMC.
  bool logsLinkTrouble;
  bool logsMissingFmc;
  std::unique_ptr<fmc::FMC> (*makeFmc)();
};

constexpr LayoutTraits BoeingTraits{
    .loadedMessage = "Boeing Data Collector Gauge LOADED !!",
    .unloadedMessage = "Boeing Data Collector Gauge UNLOADED...",
    .clearedOnUnload = &exchange::boeing::Row1Highlight,
    .opensLinkOnce = true,
    .logsLinkTrouble = true,
    .logsMissingFmc = false,
    .makeFmc = []() -> std::unique_ptr<fmc::FMC> { return std::make_unique<fmc::BoeingFMC>(); },
};

constexpr LayoutTraits AirbusTraits{
    .loadedMessage = "Airbus Data Collector Gauge LOADED !!",
    .unloadedMessage = "Airbus Data Collector Gauge UNLOADED...",
    .clearedOnUnload = nullptr,
    .opensLinkOnce = false,
    .logsLinkTrouble = false,
    .logsMissingFmc = true,
    .makeFmc = []() -> std::unique_ptr<fmc::FMC> { return std::make_unique<fmc::AirbusFMC>(); },
};

const LayoutTraits& TraitsOf(exchange::Layout layout) {
  return layout == exchange::Layout::Boeing ? BoeingTraits : AirbusTraits;
}

void CreateFmc(exchange::Layout layout) {
  fmc::DebugLog("Create new FMC");
  Module().fmc = TraitsOf(layout).makeFmc();
}

void FindSharedData() {
  const HostFunctions* host = fmc::Host();
  if (Module().sharedData == nullptr && host != nullptr && host->LookupSharedVar != nullptr) {
    ModuleVar record{};
    host->LookupSharedVar(&record, SharedDataName);
    Module().sharedData = record.link.pointer;
  }
  // Boeing LEGS and Airbus F-PLN move the display's plan centre.
  if (Module().fmc) Module().fmc->navDisplay.Attach(Module().sharedData);
}

void Load(exchange::Layout layout, LayoutState& state) {
  const LayoutTraits& traits = TraitsOf(layout);
  // The unit's first gauge; a further one is another panel window of it.
  const bool unitIsNew = state.instanceCount == 0;
  fmc::SetDebugLogEnabled(false);
  fmc::DebugLog(traits.loadedMessage);
  if (traits.opensLinkOnce) {
    if (!state.linked) state.linked = OpenLink(state);
  } else if (OpenLink(state)) {
    // An open that fails because the link is already open is fine when
    // this layout knows it works.
    state.linked = true;
  }
  if (!state.linked && traits.logsLinkTrouble) fmc::DebugLog("FSUIPC connection failed");
  if (state.linked) {
    state.status = 1;
    QueueWord(exchange::GaugeId.offset, exchange::UnitOf(layout).gaugeId);
    QueueByte(exchange::GaugeStatus.offset, state.status);
    // Presses left in the ring were meant for no unit, or for the other
    // layout, whose key bytes mean other keys. A further gauge of a unit
    // already loaded keeps them: clients saw the unit and typed to it.
    if (!ProcessLink() || (unitIsNew && !EmptyKeyRing(exchange::KeyRing))) {
      state.linked = false;
      if (traits.logsLinkTrouble) fmc::DebugLog("FSUIPC_Process failed");
    }
  }
  if (unitIsNew) {
    if (Module().fmc == nullptr) CreateFmc(layout);
    FindSharedData();
  }
  ++state.instanceCount;
  state.loaded = true;
}

// The FMC goes with the last instance of the layout it was made for; a gauge
// of the other layout on the same panel never takes it away.
void Unload(exchange::Layout layout, LayoutState& state) {
  fmc::DebugLog(TraitsOf(layout).unloadedMessage);
  if (state.linked) {
    const fmc::FMC* fmc = FmcOfLayout(layout);
    for (common::UnitSide side : {common::UnitSide::L, common::UnitSide::R}) {
      if (side == common::UnitSide::R && (fmc == nullptr || !fmc->IsSideOpen(common::UnitSide::R))) continue;
      const ServingSide serving(side);
      QueueWord(exchange::GaugeId.offset, 0);
      if (const exchange::Field* field = TraitsOf(layout).clearedOnUnload) QueueByte(field->offset, 0);
    }
    if (!ProcessLink()) state.linked = false;
  }
  if (state.instanceCount > 0) --state.instanceCount;
  if (state.instanceCount == 0 && FmcOfLayout(layout) != nullptr) Module().fmc.reset();
}

double SimulationTime() {
  const HostFunctions* host = fmc::Host();
  if (host == nullptr || host->UpdateModuleVar == nullptr) return 0.0;
  ModuleVar time{};
  time.id = MODULE_VAR_SIMULATION_TIME;
  host->UpdateModuleVar(&time);
  return time.value.number;
}

void Update(exchange::Layout layout, LayoutState& state) {
  double now = SimulationTime();
  if (!(now > state.lastPublishTime)) return;
  state.lastPublishTime = now;

  // Only when the other layout's FMC went away while this layout stayed loaded.
  if (Module().fmc == nullptr && state.instanceCount > 0) CreateFmc(layout);
  fmc::FMC* fmc = FmcOfLayout(layout);
  if (fmc != nullptr) {
    fmc->Update();
  } else if (Module().fmc == nullptr && TraitsOf(layout).logsMissingFmc) {
    fmc::DebugLog("No FMC...");
  }

  if (!state.linked) {
    if (TraitsOf(layout).logsLinkTrouble) fmc::DebugLog("Trying to reconnect");
    fsuipc::CloseLink();
    state.linked = OpenLink(state);
    return;
  }
  if (fmc == nullptr) return;
  ServeUnits(layout, *fmc, state);
}

}  // namespace

void OnGaugeService(exchange::Layout layout, int32_t serviceCode) {
  LayoutState& state = StateOf(layout);
  if (serviceCode == ServiceLoaded || !state.loaded) {
    Load(layout, state);
  } else if (serviceCode == ServiceUnloaded) {
    Unload(layout, state);
  } else {
    Update(layout, state);
  }
}

void ReleaseLeftovers() { Module().fmc.reset(); }

}  // namespace gauge
