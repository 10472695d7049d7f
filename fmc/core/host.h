// The one way the FMC reaches the simulator: the host function table that
// the simulator fills into the gauge module's import record. The module sets
// it at load; a test sets its own. Null until then, and every caller copes.
#pragma once

#include "platform/gauges/gauges.h"

namespace fmc {

const HostFunctions* Host();
// The module's instance handle, which keyboard hooks are installed with.
void* ModuleInstance();
void AttachHost(const HostFunctions* host, void* moduleInstance);

}  // namespace fmc
