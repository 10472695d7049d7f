// A gauge module for tests. "Recorder" keeps every callback it gets (and
// appends it to $KESTRANE_TEST_GAUGE_LOG when set, for tests that run the
// simulator as a program); "Trivial" only reads the time, as a real gauge
// does at every call, and is what the frame benchmark loads.
#include "sim/tests/testgauge/testgauge.h"

#include "platform/gauges/hostexports.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
__attribute__((visibility("default"))) ImportTableRecord ImportTable = {IMPORT_TABLE_MAGIC, nullptr, {0, 0}};
}

namespace {

std::vector<TestGaugeCall>& Calls() {
  static std::vector<TestGaugeCall> calls;
  return calls;
}
int32_t hostBeforeInit = 0;

double SimulationTime() {
  ModuleVar time{};
  time.id = MODULE_VAR_SIMULATION_TIME;
  ImportTable.host->UpdateModuleVar(&time);
  return time.value.number;
}

void Record(GaugeHeader* gauge, int32_t serviceCode, uintptr_t) {
  const TestGaugeCall call{gauge, serviceCode, SimulationTime()};
  Calls().push_back(call);
  if (const char* path = std::getenv("KESTRANE_TEST_GAUGE_LOG")) {
    if (FILE* log = std::fopen(path, "a")) {
      std::fprintf(log, "%p %d %.6f\n", static_cast<const void*>(gauge), serviceCode, call.timeSeconds);
      std::fclose(log);
    }
  }
}

void Trivial(GaugeHeader*, int32_t, uintptr_t) { (void)SimulationTime(); }

intptr_t SwallowKeys(int32_t, uintptr_t, intptr_t) { return 1; }

// Installs a hook at load and never removes it, as a careless module would.
void HookLeaver(GaugeHeader*, int32_t serviceCode, uintptr_t) {
  if (serviceCode != GAUGE_SERVICE_LOADED) return;
  auto install =
      reinterpret_cast<KestraneHostInstallKeyboardHookFn>(dlsym(RTLD_DEFAULT, KESTRANE_HOST_INSTALL_KEYBOARD_HOOK));
  if (install) install(SwallowKeys);
}

void Init() { hostBeforeInit = ImportTable.host != nullptr; }
void Deinit() {}

GaugeElement image = {0, 4096, 10, 10, 8};
GaugeElement* elements[] = {&image, nullptr};

GaugeHeader recorder = {GAUGE_HEADER_VERSION, "Recorder", elements, {}, 10, Record};
GaugeHeader trivial = {GAUGE_HEADER_VERSION, "Trivial", elements, {}, 10, Trivial};
GaugeHeader hookLeaver = {GAUGE_HEADER_VERSION, "HookLeaver", elements, {}, 10, HookLeaver};
GaugeHeader* gauges[] = {&recorder, &trivial, &hookLeaver, nullptr};

}  // namespace

extern "C" {

__attribute__((visibility("default")))
LinkageRecord Linkage = {LINKAGE_MODULE_NUMBER, LINKAGE_VERSION, Init, Deinit, gauges};

__attribute__((visibility("default"))) const TestGaugeCall* TestGaugeCalls(size_t* count) {
  *count = Calls().size();
  return Calls().data();
}

__attribute__((visibility("default"))) int32_t TestGaugeHostBeforeInit(void) { return hostBeforeInit; }
}
