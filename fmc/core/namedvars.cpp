/*
 * Reads and writes the simulator's named variables through the host's function table, looking the
 * name up as an id on every call; without a host or its functions, a write returns false and a
 * read returns 0.0.
 */
#include "fmc/core/namedvars.h"

#include "fmc/core/host.h"

namespace fmc {

bool WriteNamedVar(const char* name, double value) {
  const HostFunctions* host = Host();
  if (host == nullptr || host->GetNamedVarId == nullptr || host->SetNamedVar == nullptr) return false;
  host->SetNamedVar(host->GetNamedVarId(name), value);
  return true;
}

double ReadNamedVar(const char* name) {
  const HostFunctions* host = Host();
  if (host == nullptr || host->GetNamedVarId == nullptr || host->GetNamedVar == nullptr) return 0.0;
  return host->GetNamedVar(host->GetNamedVarId(name));
}

}  // namespace fmc
