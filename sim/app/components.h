// The one place where kestrane-sim creates its components (GPS, offset
// server, aircraft motion) from the parsed options.
#pragma once

#include <functional>
#include <string>

#include "sim/app/options.h"

namespace sim {

class Simulation;

// False when a component cannot start (its reason went to report); the
// program then exits with status 1.
bool CreateComponents(Simulation& simulation, const Options& options,
                      const std::function<void(const std::string&)>& report);

}  // namespace sim
