// Installs the GPS service, the flight plan and the aircraft (motion,
// radios, magnetic variation) into a Simulation. kestrane-sim does this
// from its options; a test does it in-process, for example:
//
//   sim::Simulation simulation;
//   navigation::NavigationSetup setup;
//   setup.navdataFolder = "sim/tests/testdata/navdata";   // or setup.aptText = "...", ...
//   setup.flightPlanPath = "sim/tests/testdata/kstrn-export.pln";
//   setup.gpsDelayFrames = 1;
//   std::string error;
//   ASSERT_TRUE(navigation::InstallNavigation(simulation, setup, error)) << error;
//   sim::ScopedCurrentSimulation current(simulation);  // the host table now serves "fs9gps"
//   ...
//   navigation::StepFrame(simulation, 1.0 / 30);  // time, GPS answers, flying, radio idents
//
// The host's GetGpsPropertyService("fs9gps") and GetGpsService("fs9gps")
// then return this GPS.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/core/simulation.h"
#include "sim/navigation/navigation.h"

namespace navigation {

struct NavigationSetup {
  // A folder of apt.dat / nav.dat / fix.dat (plain or .gz, X-Plane or
  // FlightGear layout). When empty, the three texts below are read instead.
  std::string navdataFolder;
  std::string aptText, navText, fixText;
  // A .pln to load; a bare name is also looked for in flightsFolder, then
  // in exportFolder (the FMC's).
  std::string flightPlanPath;
  std::string flightsFolder;
  std::string exportFolder;
  uint32_t gpsDelayFrames = 1;
  // The aircraft: the stand-in's own (motion, radios, variation) unless
  // this makes another, such as a bridge to a real simulator.
  std::function<std::unique_ptr<sim::SimComponent>(std::shared_ptr<Navigation>)> aircraft;
};

// False with one line saying why when the data folder or the flight plan
// cannot be used. Problems in single rows go to `notes`.
bool InstallNavigation(sim::Simulation& simulation, const NavigationSetup& setup, std::string& error,
                       std::vector<std::string>* notes = nullptr);

// One frame for the components alone (no gauges): the time moves on by
// frameSeconds and every component's OnFrame runs.
void StepFrame(sim::Simulation& simulation, double frameSeconds);

}  // namespace navigation
