// What the simulator's GPS and its aircraft share: the navigation
// database and the GPS flight plan. Created once per Simulation (see
// navigationsetup.h) and kept alive by the components that use it.
#pragma once

#include <string>
#include <vector>

#include "sim/flightplan/flightplan.h"
#include "sim/navdata/navdatabase.h"

namespace navigation {

struct Navigation {
  navdata::NavDatabase database;
  flightplan::FlightPlan plan;
  // Where bare flight plan names are saved (<root>/Flights) and looked
  // for (there, then in the FMC's export folder).
  std::string flightsFolder;
  std::string exportFolder;
  std::vector<std::string> PlanFolders() const { return {flightsFolder, exportFolder}; }
};

}  // namespace navigation
