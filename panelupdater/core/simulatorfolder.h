// Where the simulator is installed: the updater's settings file first, then
// the registry value the simulator's installer (here kestrane-sim) records.
#pragma once

#include <string>

#include "platform/simfolder/simulatorrecord.h"

namespace panelupdater {

// What tells one simulator from another. Only FSX is offered.
struct SimulatorProfile {
  int type;
  const char* settingsKey;  // folder entry in the settings file
  const char* registryKey;  // under HKEY_LOCAL_MACHINE
  const char* registryValue;
  const char* executable;   // must be in a folder the user picks
  const char* displayName;  // in "Select %s installation folder"
  const char* lastUsedVersion;
};

inline constexpr SimulatorProfile Fsx{
    2, "FSXDir", simfolder::SimulatorRegistryKey, simfolder::SimulatorRegistryValue, "fsx.exe", "FSX", "FSX"};

inline constexpr const char* SettingsFileName = "PanelUpdater.cfg";
inline constexpr const char* SettingsSection = "GENERAL";

// <app data>/PanelUpdater.cfg, or empty when there is no app-data folder.
std::string SettingsFilePath();

// Writes "LastUsedVer", creating the app-data folder if needed.
bool WriteLastUsedVersion(const std::string& settingsFile, const SimulatorProfile& simulator);

// The settings file's folder entry, else the registry value; empty when the
// settings file path is empty or neither holds one.
std::string FindSimulatorFolder(const std::string& settingsFile, const SimulatorProfile& simulator);

// True when the folder holds the simulator's executable (case ignored).
bool HoldsSimulator(const std::string& folder, const SimulatorProfile& simulator);

// "The 'fsx.exe' file could not be found in this folder.\nIt may be the wrong folder."
std::string FolderErrorText(const SimulatorProfile& simulator);
// "Select FSX installation folder"
std::string BrowseTitle(const SimulatorProfile& simulator);

// Records an accepted folder (no trailing slash) and "LastUsedVer".
bool SaveSimulatorFolder(const std::string& settingsFile, const SimulatorProfile& simulator, const std::string& folder);

}  // namespace panelupdater
