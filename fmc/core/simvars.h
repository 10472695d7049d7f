// The simulator values and events the FMC uses, read through the host
// function table; every one answers zero, empty or nothing without a host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fmc {

double ReadModuleVarNumber(int32_t variable);
int64_t ReadModuleVarInteger(int32_t variable);
// Module variables whose value is a text pointer (the NAV idents).
std::string ReadModuleVarText(int32_t variable);
// The text result of calculator code; none when there is none.
std::optional<std::string> CalculatorText(const char* code);
// An aircraft variable by name, in the named units; 0 without a host.
double ReadAircraftVarNumber(const char* variable, const char* units, int32_t index);
void TriggerSimEvent(int32_t event, uint32_t parameter);

double SimulationTimeSeconds();
bool IsAircraftOnGround();
double MagneticVariationDeg();

struct AircraftPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
};
AircraftPosition ReadAircraftPosition();

}  // namespace fmc
