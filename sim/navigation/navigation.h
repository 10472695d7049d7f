// What the simulator's GPS and its aircraft share: the navigation
// database and the GPS flight plan. Created once per Simulation (see
// navigationsetup.h) and kept alive by the components that use it.
#pragma once

#include <filesystem>

#include "sim/flightplan/flightplan.h"
#include "sim/navdata/navdatabase.h"

namespace navigation {

struct Navigation {
  navdata::NavDatabase database;
  flightplan::FlightPlan plan;
  // Where bare flight plan names are looked for (<root>/Flights).
  std::string flightsFolder;
};

}  // namespace navigation
