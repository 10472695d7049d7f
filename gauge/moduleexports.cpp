// Everything the simulator reaches in KestraneData: the import and linkage
// records, the two gauge headers and their callbacks. No exception leaves
// this file.
#include <dlfcn.h>

#include "fmc/core/host.h"
#include "gauge/collector.h"
#include "platform/gauges/gauges.h"

namespace {

void* moduleInstance = nullptr;

// The library's entry point: keeps the module's instance handle (its load
// address, as on the platform the design comes from).
__attribute__((constructor)) void KeepModuleInstance() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&KeepModuleInstance), &info) != 0) moduleInstance = info.dli_fbase;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) ImportTableRecord ImportTable = {IMPORT_TABLE_MAGIC, nullptr, {0, 0}};

}  // extern "C"

namespace {

void Serve(exchange::Layout layout, int32_t serviceCode) noexcept {
  try {
    fmc::AttachHost(ImportTable.host, moduleInstance);
    gauge::OnGaugeService(layout, serviceCode);
  } catch (...) {
    // The simulator cannot take an exception; the next callback tries again.
  }
}

void BoeingCallback(GaugeHeader*, int32_t serviceCode, uintptr_t) { Serve(exchange::Layout::Boeing, serviceCode); }
void AirbusCallback(GaugeHeader*, int32_t serviceCode, uintptr_t) { Serve(exchange::Layout::Airbus, serviceCode); }

// The element routines go straight to the host's own.
#define PASS_TO_HOST(routine)                                                       \
  void routine##Elements(GaugeElement** elements) {                                 \
    if (ImportTable.host != nullptr && ImportTable.host->elementRoutines.routine) { \
      ImportTable.host->elementRoutines.routine(elements);                          \
    }                                                                               \
  }
PASS_TO_HOST(install)
PASS_TO_HOST(initialize)
PASS_TO_HOST(update)
PASS_TO_HOST(generate)
PASS_TO_HOST(draw)
PASS_TO_HOST(kill)
PASS_TO_HOST(save)
#undef PASS_TO_HOST

constexpr ElementRoutines SharedElementRoutines = {&installElements,  &initializeElements, &updateElements,
                                                   &generateElements, &drawElements,       &killElements,
                                                   &saveElements};

// One 10 x 10 static image: the gauge draws nothing of interest.
GaugeElement staticImage = {0, 4096, 10, 10, 8};
GaugeElement* boeingElements[] = {&staticImage, nullptr};
GaugeElement* airbusElements[] = {&staticImage, nullptr};

GaugeHeader boeingGauge = {GAUGE_HEADER_VERSION,  "B737 DCG", boeingElements,
                           SharedElementRoutines, 10,         &BoeingCallback};
GaugeHeader airbusGauge = {GAUGE_HEADER_VERSION,  "Airbus DCG", airbusElements,
                           SharedElementRoutines, 10,           &AirbusCallback};
GaugeHeader* gauges[] = {&boeingGauge, &airbusGauge, nullptr};

void InitModule() {}

void DeinitModule() {
  try {
    gauge::ReleaseLeftovers();
  } catch (...) {
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default")))
LinkageRecord Linkage = {LINKAGE_MODULE_NUMBER, LINKAGE_VERSION, &InitModule, &DeinitModule, gauges};

}  // extern "C"
