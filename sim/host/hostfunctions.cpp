/*
 * Implements the host function table that loaded gauge modules call. It covers module variables,
 * shared and named variables, calculator code, unit and aircraft-variable lookups, events, and the
 * GPS service. Entries that need a simulation read the process-wide current pointer; with none
 * set, they answer 0, -1, null or the empty GPS service. Unit and aircraft-variable name lookups
 * need no simulation. A C function is also exported that writes one prefixed line to standard
 * error.
 */
#include "sim/host/hostfunctions.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "common/rawposition.h"
#include "platform/gauges/hostexports.h"
#include "platform/winapi/profiletext.h"
#include "sim/core/simulation.h"
#include "sim/host/emptygps.h"
#include "sim/host/radiowords.h"

namespace sim {

namespace {

Simulation* current = nullptr;

// These ids are local to this table. A name not listed gets UnknownVar, which ReadAircraftVar
// answers with 0.
enum AircraftVar : int32_t {
  UnknownVar = -1,
  TotalWeight = 1,
  FuelTotalQuantityWeight = 2,
  AdfActiveFrequency = 3,
};

// Unknown units read in the stored unit (pounds or kHz), since ReadAircraftVar converts only for
// Kilograms, MegaHertz and Hertz.
enum Units : int32_t {
  UnknownUnits = -1,
  Pounds = 1,
  Kilograms = 2,
  KiloHertz = 3,
  MegaHertz = 4,
  Hertz = 5,
};

void SetNumber(ModuleVar* record, double number) { record->value.number = number; }
// Packed words and flags sit in the low 32 bits with the rest cleared, so
// reading either the 32-bit word or the whole integer gives the same value.
void SetWord(ModuleVar* record, uint32_t word) { record->value.integer = word; }

void UpdateModuleVar(ModuleVar* record) {
  if (!record) return;
  // The whole value is cleared first, so an unhandled id, or a call with no simulation, leaves 0
  // rather than a value left from an earlier call.
  record->value.integer = 0;
  if (!current) return;
  const AircraftState& aircraft = current->Aircraft();
  switch (record->id) {
    case MODULE_VAR_SIMULATION_TIME: SetNumber(record, current->TimeSeconds()); break;
    case MODULE_VAR_ON_GROUND: SetWord(record, aircraft.onGround ? 1 : 0); break;
    // Latitude and longitude go out in the raw encoding of common/rawposition, not in degrees.
    case MODULE_VAR_LATITUDE: SetNumber(record, common::LatitudeToRaw(aircraft.latitudeDeg)); break;
    case MODULE_VAR_LONGITUDE: SetNumber(record, common::LongitudeToRaw(aircraft.longitudeDeg)); break;
    case MODULE_VAR_MAGNETIC_VARIATION: SetNumber(record, aircraft.magneticVariationDeg); break;
    // Radio frequencies go out as packed decimal words. For example, 113.90 MHz gives 11390
    // hundredths and the word 0x1390.
    case MODULE_VAR_NAV1_FREQUENCY: SetWord(record, NavFrequencyWord(aircraft.nav1MHz)); break;
    case MODULE_VAR_NAV2_FREQUENCY: SetWord(record, NavFrequencyWord(aircraft.nav2MHz)); break;
    case MODULE_VAR_VOR1_OBS: SetNumber(record, aircraft.obs1Deg); break;
    case MODULE_VAR_VOR2_OBS: SetNumber(record, aircraft.obs2Deg); break;
    case MODULE_VAR_ADF1_FREQUENCY: SetWord(record, AdfFrequencyWord(aircraft.adf1KHz)); break;
    case MODULE_VAR_ADF1_EXTENDED_FREQUENCY: SetWord(record, AdfExtendedWord(aircraft.adf1KHz)); break;
    // Stores the pointer IdentText returns; no copy is made here.
    case MODULE_VAR_NAV1_IDENT: record->value.text = current->IdentText(1); break;
    case MODULE_VAR_NAV2_IDENT: record->value.text = current->IdentText(2); break;
    default: break;
  }
}

void LookupSharedVar(ModuleVar* record, const char* name) {
  if (!record) return;
  // A null link means the name is unknown or no simulation is current.
  record->link.pointer = (current && name) ? current->SharedVar(name) : nullptr;
}

int32_t GetNamedVarId(const char* name) {
  if (!current || !name) return -1;
  return current->NamedVarId(name);
}

double GetNamedVar(int32_t id) { return current ? current->NamedVar(id) : 0.0; }

void SetNamedVar(int32_t id, double value) {
  if (current) current->SetNamedVar(id, value);
}

// All outputs are cleared first, so every failing path leaves defined values. On success only the
// text is set; the number and the integer stay 0.
int32_t ExecuteCalculatorCode(const char* code, double* number, int32_t* integer, const char** text) {
  if (number) *number = 0.0;
  if (integer) *integer = 0;
  if (text) *text = nullptr;
  if (!current || !code) return 0;
  const char* result = current->ExecuteCalculatorCode(code);
  if (!result) return 0;
  if (text) *text = result;
  return 1;
}

int32_t GetUnitsId(const char* name) {
  if (!name) return UnknownUnits;
  const std::string_view n = name;
  // Matching ignores case, so "LBS" and "lbs" both give Pounds.
  if (winapi::EqualIgnoringCase(n, "pound") || winapi::EqualIgnoringCase(n, "pounds") ||
      winapi::EqualIgnoringCase(n, "lbs"))
    return Pounds;
  if (winapi::EqualIgnoringCase(n, "kilogram") || winapi::EqualIgnoringCase(n, "kilograms") ||
      winapi::EqualIgnoringCase(n, "kg"))
    return Kilograms;
  if (winapi::EqualIgnoringCase(n, "khz") || winapi::EqualIgnoringCase(n, "kilohertz")) return KiloHertz;
  if (winapi::EqualIgnoringCase(n, "mhz") || winapi::EqualIgnoringCase(n, "megahertz")) return MegaHertz;
  if (winapi::EqualIgnoringCase(n, "hz") || winapi::EqualIgnoringCase(n, "hertz")) return Hertz;
  return UnknownUnits;
}

int32_t GetAircraftVarId(const char* name) {
  if (!name) return UnknownVar;
  const std::string_view n = name;
  if (winapi::EqualIgnoringCase(n, "TOTAL WEIGHT")) return TotalWeight;
  if (winapi::EqualIgnoringCase(n, "FUEL TOTAL QUANTITY WEIGHT")) return FuelTotalQuantityWeight;
  if (winapi::EqualIgnoringCase(n, "ADF ACTIVE FREQUENCY")) return AdfActiveFrequency;
  return UnknownVar;
}

// Weights are kept in pounds and frequencies in kHz; other units convert.
double ReadAircraftVar(int32_t variable, int32_t units, int32_t index) {
  if (!current) return 0.0;
  const AircraftState& aircraft = current->Aircraft();
  switch (variable) {
    case TotalWeight:
    case FuelTotalQuantityWeight: {
      const double pounds = variable == TotalWeight ? aircraft.totalWeightLb : aircraft.fuelWeightLb;
      // Converts pounds to kilograms, so 1000 lb reads as 453.59237 kg. Any other units, unknown
      // ones included, return pounds.
      return units == Kilograms ? pounds * 0.45359237 : pounds;
    }
    case AdfActiveFrequency: {
      // Index 2 picks ADF 2; every other index reads ADF 1. For example, 350 kHz reads as 0.35 in
      // MegaHertz and 350000 in Hertz.
      const double kiloHertz = index == 2 ? aircraft.adf2KHz : aircraft.adf1KHz;
      if (units == MegaHertz) return kiloHertz / 1000.0;
      if (units == Hertz) return kiloHertz * 1000.0;
      return kiloHertz;
    }
    default: return 0.0;
  }
}

int32_t TriggerEvent(int32_t event, uint32_t parameter) {
  if (!current) return 0;
  // Returns 1 whenever a simulation is current, whatever the event does.
  current->TriggerEvent(event, parameter);
  return 1;
}

// Only "fs9gps", in any case, reaches the GPS; other names get null.
bool IsGpsName(const char* name) { return name && winapi::EqualIgnoringCase(name, "fs9gps"); }

GpsPropertyService* GetGpsPropertyService(const char* name) {
  if (!IsGpsName(name)) return nullptr;
  // Falls back to the empty service rather than null, so a gauge asking before any GPS is
  // registered still gets an interface that answers no.
  if (current && current->GpsProperties()) return current->GpsProperties();
  return EmptyGpsPropertyService();
}

GpsObject* GetGpsService(const char* name) {
  if (!IsGpsName(name)) return nullptr;
  if (current && current->Gps()) return current->Gps();
  return EmptyGpsObject();
}

// Nothing is drawn here, so the element routines have nothing to do.
void IgnoreElements(GaugeElement**) {}

// Aggregate initialisation is positional, so this order must follow the HostFunctions fields. All
// seven element routines share the same no-op.
const HostFunctions HostFunctionTable = {
    UpdateModuleVar,
    LookupSharedVar,
    GetNamedVarId,
    GetNamedVar,
    SetNamedVar,
    ExecuteCalculatorCode,
    GetUnitsId,
    GetAircraftVarId,
    ReadAircraftVar,
    TriggerEvent,
    GetGpsPropertyService,
    GetGpsService,
    {IgnoreElements, IgnoreElements, IgnoreElements, IgnoreElements, IgnoreElements, IgnoreElements, IgnoreElements},
};

}  // namespace

const HostFunctions* HostTable() { return &HostFunctionTable; }

void SetCurrentSimulation(Simulation* simulation) { current = simulation; }
Simulation* CurrentSimulation() { return current; }

// Keeps the previous pointer so that nested scopes restore it in reverse order.
ScopedCurrentSimulation::ScopedCurrentSimulation(Simulation& simulation) : previous_(current) { current = &simulation; }
ScopedCurrentSimulation::~ScopedCurrentSimulation() { current = previous_; }

}  // namespace sim

// On standard error with the simulator's other messages, so it reaches its
// log; one write, so lines of other threads do not cut into it.
extern "C" __attribute__((visibility("default"))) void KestraneHostLogLine(const char* line) {
  // A null line is dropped. Otherwise the prefix, the text and the newline are joined before the
  // single write.
  if (line == nullptr) return;
  const std::string text = "kestrane-sim: " + std::string(line) + "\n";
  (void)!::write(STDERR_FILENO, text.data(), text.size());
}
