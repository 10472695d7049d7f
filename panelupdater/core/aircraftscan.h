// The aircraft library scan: every aircraft.cfg under <simulator>/SimObjects,
// one entry per numbered fltsim section that names a panel.cfg that exists.
#pragma once

#include <functional>
#include <string>

#include "panelupdater/core/aircraftentry.h"

namespace panelupdater {

// Asked between aircraft folders; true ends the walk (a newer scan replaces it).
using StopRequested = std::function<bool()>;

// Walks <simulatorFolder>/SimObjects/<category>/<aircraft>/aircraft.cfg in
// name order, ignoring case as Windows lists folders. Does nothing for an
// empty folder text.
void ScanAircraftLibrary(const std::string& simulatorFolder, AircraftList& list,
                         const StopRequested& stopRequested = {});

// Adds the entries of one aircraft folder; aircraftRoot is its category
// folder, against which a panel alias is resolved.
void ReadAircraftConfig(const std::string& aircraftRoot, const std::string& aircraftFolder, AircraftList& list);

}  // namespace panelupdater
