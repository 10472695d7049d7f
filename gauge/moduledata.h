// What the module's gauges share: the one FMC and the companion gauge's
// shared record. Used on the simulator's gauge thread only.
#pragma once

#include <memory>

#include "fmc/core/fmc.h"
#include "gauge/layoutstate.h"

namespace gauge {

struct ModuleData {
  std::unique_ptr<fmc::FMC> fmc;
  void* sharedData = nullptr;  // "ORNA_SHARED_DATA", kept once found
};

ModuleData& Module();

// The FMC when it is of this layout's page set, else null.
fmc::FMC* FmcOfLayout(exchange::Layout layout);

}  // namespace gauge
