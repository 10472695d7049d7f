// The simulator folder: where aircraft and gauge modules are found, and
// recorded at start where a simulator installer records it, so that other
// programs (the panel updater) find it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sim {

inline constexpr const char* kSimulatorRegistryKey = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
inline constexpr const char* kSimulatorRegistryValue = "SetupPath";

// The given folder, or the installed one when empty, as an absolute path;
// null with the reason when it is not a folder.
std::optional<std::filesystem::path> OpenSimulatorFolder(const std::string& given, std::string& error);

// Writes the folder into the registry value; false with the reason.
bool RecordSimulatorFolder(const std::filesystem::path& root, std::string& error);

// Puts the folder first on the library search path of this process, so a
// gauge that loads the simulator's own libraries (Language.dll) finds them
// there, as Windows finds them beside fsx.exe.
void SearchLibrariesInSimulatorFolder(const std::filesystem::path& root);

}  // namespace sim
