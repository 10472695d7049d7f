// The components kestrane-sim always has (GPS, flight plan, aircraft) from
// the shipped simulator folder's NavData, with its sample plan loaded, for
// benches that measure a frame as the simulator runs it.
#pragma once

#include <string>

#include "sim/core/simulation.h"
#include "sim/navigation/navigationsetup.h"

namespace bench {

// False with the reason when the data or the plan could not be used.
inline bool InstallSimulatorComponents(sim::Simulation& simulation, std::string& error) {
  navigation::NavigationSetup setup;
  setup.navdataFolder = KESTRANE_SIMROOT "/NavData";
  setup.flightPlanPath = KESTRANE_SIMROOT "/Flights/KSEA to KGEG.pln";
  return navigation::InstallNavigation(simulation, setup, error);
}

}  // namespace bench
