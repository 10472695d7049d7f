/*
 * Keeps the module's one ModuleData and each layout's LayoutState as file-scope objects, and hands
 * out references to them.
 */
#include "gauge/moduledata.h"

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"

namespace gauge {

namespace {
ModuleData module;
LayoutState boeingState;
LayoutState airbusState;
}  // namespace

ModuleData& Module() { return module; }

LayoutState& StateOf(exchange::Layout layout) { return layout == exchange::Layout::Boeing ? boeingState : airbusState; }

fmc::FMC* FmcOfLayout(exchange::Layout layout) {
  fmc::FMC* fmc = module.fmc.get();
  // dynamic_cast gives null when there is no FMC or when it belongs to the other layout's page
  // set.
  if (layout == exchange::Layout::Boeing) return dynamic_cast<fmc::BoeingFMC*>(fmc);
  return dynamic_cast<fmc::AirbusFMC*>(fmc);
}

}  // namespace gauge
