// The data collector gauges' life cycle: load, unload and the update that
// runs once per advance of the simulation time.
#pragma once

#include <cstdint>

#include "gauge/layoutstate.h"

namespace gauge {

// One callback of an instance of this layout: 14 loads, 15 unloads, any
// other code is a chance to update.
void OnGaugeService(exchange::Layout layout, int32_t serviceCode);

// Destroys an FMC that a host left behind without unloading its gauges, so
// that its keyboard hook does not outlive the module.
void ReleaseLeftovers();

}  // namespace gauge
