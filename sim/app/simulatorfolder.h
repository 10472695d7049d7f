// The simulator folder: where aircraft and gauge modules are found. main()
// records it where an installer would (platform/simfolder/simulatorrecord.h)
// so that other programs (the panel updater) find it.
#pragma once

#include <filesystem>
#include <string>

#include "common/problem.h"

namespace sim {

// The given folder, or the installed one when empty, as an absolute path;
// a problem when it is not a folder.
common::Parsed<std::filesystem::path> OpenSimulatorFolder(const std::string& given);

// Puts the folder first on the library search path of this process, so a
// gauge that loads the simulator's own libraries (Language.dll) finds them
// there, as Windows finds them beside fsx.exe.
void SearchLibrariesInSimulatorFolder(const std::filesystem::path& root);

}  // namespace sim
