/*
 * Reaches the simulator through the host's function table: module variables are read into a
 * ModuleVar record by id, calculator code returns text, aircraft variables are read by name and
 * units, and events are triggered. Every entry point first checks for the host and the function it
 * needs, and answers 0, an empty string or nullopt when either is missing. The helpers at the end
 * read fixed module variables, converting the raw latitude and longitude to degrees.
 */
#include "fmc/core/simvars.h"

#include "common/rawposition.h"
#include "fmc/core/host.h"
#include "platform/gauges/gauges.h"

namespace fmc {
namespace {

// The record is zeroed and given its id before the host fills it, so any field the host leaves
// alone reads as zero.
bool ReadModuleVar(int32_t variable, ModuleVar& record) {
  const HostFunctions* host = Host();
  if (!host || !host->UpdateModuleVar) return false;
  record = ModuleVar{};
  record.id = variable;
  host->UpdateModuleVar(&record);
  return true;
}

}  // namespace

double ReadModuleVarNumber(int32_t variable) {
  ModuleVar record{};
  return ReadModuleVar(variable, record) ? record.value.number : 0.0;
}

int64_t ReadModuleVarInteger(int32_t variable) {
  ModuleVar record{};
  return ReadModuleVar(variable, record) ? record.value.integer : 0;
}

std::string ReadModuleVarText(int32_t variable) {
  ModuleVar record{};
  // A null text pointer also gives an empty string.
  if (!ReadModuleVar(variable, record) || !record.value.text) return {};
  return record.value.text;
}

std::optional<std::string> CalculatorText(const char* code) {
  const HostFunctions* host = Host();
  if (!host || !host->ExecuteCalculatorCode) return std::nullopt;
  const char* text = nullptr;
  // A failed call and a null result text both give nullopt. Otherwise the text is copied into the
  // returned string.
  if (!host->ExecuteCalculatorCode(code, nullptr, nullptr, &text) || !text) return std::nullopt;
  return std::string(text);
}

// The variable's name and its units are looked up as ids on every call.
double ReadAircraftVarNumber(const char* variable, const char* units, int32_t index) {
  const HostFunctions* host = Host();
  if (host == nullptr || host->GetAircraftVarId == nullptr || host->GetUnitsId == nullptr ||
      host->ReadAircraftVar == nullptr) {
    return 0.0;
  }
  return host->ReadAircraftVar(host->GetAircraftVarId(variable), host->GetUnitsId(units), index);
}

void TriggerSimEvent(int32_t event, uint32_t parameter) {
  const HostFunctions* host = Host();
  if (host && host->TriggerEvent) host->TriggerEvent(event, parameter);
}

double SimulationTimeSeconds() { return ReadModuleVarNumber(MODULE_VAR_SIMULATION_TIME); }

// Any bit set is "on the ground", whether the host fills a number or a word.
bool IsAircraftOnGround() { return ReadModuleVarInteger(MODULE_VAR_ON_GROUND) != 0; }

double MagneticVariationDeg() { return ReadModuleVarNumber(MODULE_VAR_MAGNETIC_VARIATION); }

AircraftPosition ReadAircraftPosition() {
  AircraftPosition position;
  position.latitudeDeg = common::RawLatitudeToDegrees(ReadModuleVarNumber(MODULE_VAR_LATITUDE));
  position.longitudeDeg = common::RawLongitudeToDegrees(ReadModuleVarNumber(MODULE_VAR_LONGITUDE));
  return position;
}

}  // namespace fmc
