/*
 * Keeps the attached host table and module handle in two file-level pointers, both null until
 * AttachHost sets them.
 */
#include "fmc/core/host.h"

namespace fmc {

namespace {
const HostFunctions* attachedHost = nullptr;
void* attachedModule = nullptr;
}  // namespace

const HostFunctions* Host() { return attachedHost; }

void* ModuleInstance() { return attachedModule; }

void AttachHost(const HostFunctions* host, void* moduleInstance) {
  attachedHost = host;
  attachedModule = moduleInstance;
}

}  // namespace fmc
