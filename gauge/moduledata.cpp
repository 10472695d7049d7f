#include "gauge/moduledata.h"

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"

namespace gauge {

namespace {
ModuleData module;
KindState boeingState;
KindState airbusState;
}  // namespace

ModuleData& Module() { return module; }

KindState& StateOf(Kind kind) { return kind == Kind::Boeing ? boeingState : airbusState; }

fmc::FMC* FmcOfKind(Kind kind) {
  fmc::FMC* fmc = module.fmc.get();
  if (kind == Kind::Boeing) return dynamic_cast<fmc::BoeingFMC*>(fmc);
  return dynamic_cast<fmc::AirbusFMC*>(fmc);
}

}  // namespace gauge
