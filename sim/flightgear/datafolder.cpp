/*
 * Finds FlightGear's data folder: a non-empty FG_ROOT wins, else each packaged folder is probed
 * for its airport file, and a filesystem error there counts as absent.
 */
#include "sim/flightgear/datafolder.h"

#include <cstdlib>
#include <filesystem>

namespace flightgear {

std::string FlightGearDataFolder() {
  if (const char* root = std::getenv("FG_ROOT"); root && *root) return root;
  for (const char* folder : {"/usr/share/games/flightgear", "/usr/share/flightgear", "/usr/local/share/flightgear"}) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(folder) / "Airports" / "apt.dat.gz", ec)) return folder;
  }
  return "";
}

}  // namespace flightgear
