/*
 * Finds, checks and records the simulator's install folder. The settings path comes from the
 * app-data folder. Reads take the settings file's entry before the registry value, and every write
 * goes through one helper that first creates the settings file's folder. A folder the user picks
 * must hold the profile's executable, matched without regard to case, before it is stored without
 * trailing slashes, together with the last-used version.
 */
#include "panelupdater/core/simulatorfolder.h"

#include <sys/stat.h>

#include "platform/simfolder/pathcase.h"
#include "platform/winapi/knownfolders.h"
#include "platform/winapi/profile.h"
#include "platform/winapi/registry.h"

namespace panelupdater {

namespace {

// Returns everything before the last '/': "a/b/c.cfg" gives "a/b", and "c.cfg", with no slash,
// gives ".".
std::string ParentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool WriteSetting(const std::string& settingsFile, const char* key, const std::string& value) {
  // With no settings path, or a folder that cannot be made, nothing is written and false is
  // returned.
  if (settingsFile.empty() || !winapi::EnsureFolder(ParentFolder(settingsFile))) return false;
  return winapi::WritePrivateProfileStringA(SettingsSection, key, value.c_str(), settingsFile.c_str());
}

}  // namespace

std::string SettingsFilePath() {
  std::string folder = winapi::AppDataFolder();
  return folder.empty() ? "" : folder + "/" + SettingsFileName;
}

bool WriteLastUsedVersion(const std::string& settingsFile, const SimulatorProfile& simulator) {
  return WriteSetting(settingsFile, "LastUsedVer", simulator.lastUsedVersion);
}

std::string FindSimulatorFolder(const std::string& settingsFile, const SimulatorProfile& simulator) {
  if (settingsFile.empty()) return {};
  // Read whole: a path cut to a Windows buffer would name another folder.
  if (std::optional<std::string> folder =
          winapi::ReadProfileValue(settingsFile, SettingsSection, simulator.settingsKey)) {
    return *folder;
  }
  // Reached only when the settings file has no entry; a missing registry value becomes an empty
  // string.
  return winapi::ReadRegistryString(simulator.registryKey, simulator.registryValue).value_or("");
}

bool HoldsSimulator(const std::string& folder, const SimulatorProfile& simulator) {
  // An empty folder text names no folder (not the current one).
  if (folder.empty()) return false;
  const auto executable = simfolder::FindNoCase(folder, simulator.executable);
  struct stat info {};
  // Only a regular file counts, so a directory with the executable's name fails the S_ISREG test.
  return executable && ::stat(executable->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderErrorText(const SimulatorProfile& simulator) {
  return std::string("The '") + simulator.executable +
         "' file could not be found in this folder.\nIt may be the wrong folder.";
}

std::string BrowseTitle(const SimulatorProfile& simulator) {
  return std::string("Select ") + simulator.displayName + " installation folder";
}

bool SaveSimulatorFolder(const std::string& settingsFile, const SimulatorProfile& simulator,
                         const std::string& folder) {
  // Trailing '/' and '\' are removed, but at least one character is kept: "/" stays "/", and
  // "C:\Sim\\" becomes "C:\Sim".
  std::string trimmed = folder;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  // The version is written only if the folder entry was written; if either write fails, the result
  // is false.
  return WriteSetting(settingsFile, simulator.settingsKey, trimmed) && WriteLastUsedVersion(settingsFile, simulator);
}

}  // namespace panelupdater
