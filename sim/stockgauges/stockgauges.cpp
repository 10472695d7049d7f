// The simulator's own instruments, named by the bundled aircraft's panels
// beside the Kestrane gauge. Nothing is drawn here, so each gauge only
// reads the simulation time as a real instrument reads its variables.
#include "platform/gauges/gauges.h"

extern "C" {
__attribute__((visibility("default"))) ImportTableRecord ImportTable = {IMPORT_TABLE_MAGIC, nullptr, {0, 0}};
}

namespace {

void Instrument(GaugeHeader*, int32_t, uintptr_t) {
  ModuleVar time{};
  time.id = MODULE_VAR_SIMULATION_TIME;
  ImportTable.host->UpdateModuleVar(&time);
}

void Nothing() {}

GaugeElement image = {0, 4096, 10, 10, 8};
GaugeElement* elements[] = {&image, nullptr};

GaugeHeader airspeed = {GAUGE_HEADER_VERSION, "Airspeed", elements, {}, 100, Instrument};
GaugeHeader attitude = {GAUGE_HEADER_VERSION, "Attitude", elements, {}, 100, Instrument};
GaugeHeader altimeter = {GAUGE_HEADER_VERSION, "Altimeter", elements, {}, 100, Instrument};
GaugeHeader heading = {GAUGE_HEADER_VERSION, "Heading", elements, {}, 100, Instrument};
GaugeHeader verticalSpeed = {GAUGE_HEADER_VERSION, "Vertical Speed", elements, {}, 100, Instrument};
GaugeHeader clock = {GAUGE_HEADER_VERSION, "Clock", elements, {}, 100, Instrument};
GaugeHeader* gauges[] = {&airspeed, &attitude, &altimeter, &heading, &verticalSpeed, &clock, nullptr};

}  // namespace

extern "C" {
__attribute__((visibility("default")))
LinkageRecord Linkage = {LINKAGE_MODULE_NUMBER, LINKAGE_VERSION, Nothing, Nothing, gauges};
}
