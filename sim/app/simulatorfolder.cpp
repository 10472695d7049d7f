/*
 * Finds the simulator folder and makes the process look for libraries there. OpenSimulatorFolder
 * picks the given path or the installed default, checks that it is a directory and returns it as
 * an absolute path.
 */
#include "sim/app/simulatorfolder.h"

#include <cstdlib>
#include <system_error>

#include "sim/app/options.h"

namespace fs = std::filesystem;

namespace sim {

common::Parsed<fs::path> OpenSimulatorFolder(const std::string& given) {
  const fs::path folder = given.empty() ? fs::path(InstalledSimulatorFolder()) : fs::path(given);
  std::error_code code;
  if (!fs::is_directory(folder, code)) {
    return common::Problem{.reason =
                               "simulator folder not found: " + folder.string() +
                               (given.empty() ? " (run ./kestrane run once to install it, or pass --root DIR)" : "")};
  }
  // canonical also resolves links; if it fails, the plain absolute path is used instead.
  fs::path absolute = fs::canonical(folder, code);
  return code ? fs::absolute(folder) : absolute;
}

void SearchLibrariesInSimulatorFolder(const fs::path& root) {
  std::string path = root.string();
  // An unset or empty earlier value leaves the root alone on the path; otherwise the earlier
  // entries follow it after a colon.
  if (const char* previous = std::getenv("KESTRANE_LIBRARY_PATH"); previous && previous[0] != '\0') {
    path += ":";
    path += previous;
  }
  ::setenv("KESTRANE_LIBRARY_PATH", path.c_str(), 1);
}

}  // namespace sim
