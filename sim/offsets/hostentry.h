// The in-process entry the gauge module's in-sim link calls, exported from
// the simulator executable as KestraneHostOffsetExchange.
#pragma once

#include "sim/offsets/offsetspace.h"

namespace offsets {

// Makes `space` the one the entry serves; nullptr makes it answer 0 (no
// server), as with --no-offset-server.
void ServeInProcess(OffsetSpace* space);

}  // namespace offsets
