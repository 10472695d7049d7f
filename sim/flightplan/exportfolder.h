// The folder the FMC exports flight plans into (and so a folder where a
// user's plans are): the documents folder's flight plan folder, named by
// the simulator's language library as the FMC names it.
#pragma once

#include <string>

namespace flightplan {

// Empty when the documents folder is unknown.
std::string FmcExportFolder();

}  // namespace flightplan
