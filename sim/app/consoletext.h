// How the console writes what it answers: printf-style lines, positions and
// named variables as a person reads them.
#pragma once

#include <string>

#include "sim/core/simulation.h"

namespace sim {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "N45.5886 W122.5975 31ft".
std::string PositionText(const AircraftState& aircraft);

// Integers exactly, a runway designation packed into the value's bytes as
// its text, anything else with its significant digits.
std::string VariableText(double value);

}  // namespace sim
