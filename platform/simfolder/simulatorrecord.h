// Where a simulator installer records the simulator folder, so that other
// programs find it: kestrane-sim writes the record at start, the panel
// updater's simulator profile reads it when its own settings name no folder.
#pragma once

#include <filesystem>
#include <string>

namespace simfolder {

inline constexpr const char* SimulatorRegistryKey = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
inline constexpr const char* SimulatorRegistryValue = "SetupPath";

// Writes the folder into the record; false with the reason.
bool RecordSimulatorFolder(const std::filesystem::path& root, std::string& error);

}  // namespace simfolder
