/*
 * Maps registry reads and writes onto one profile file in the app-data folder, with the key path
 * as the section and the value name as the key.
 */
#include "platform/winapi/registry.h"

#include "platform/winapi/knownfolders.h"
#include "platform/winapi/profile.h"

namespace winapi {

namespace {

std::string RegistryFile() {
  std::string folder = AppDataFolder();
  return folder.empty() ? "" : folder + "/registry.ini";
}

}  // namespace

std::optional<std::string> ReadRegistryString(const std::string& keyPath, const std::string& valueName) {
  std::string file = RegistryFile();
  if (file.empty()) return std::nullopt;
  return ReadProfileValue(file, keyPath, valueName);
}

bool WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& value) {
  std::string file = RegistryFile();
  // An empty app-data folder fails reads and writes alike; the folder is created first because the
  // profile write needs it to exist.
  if (file.empty() || !EnsureFolder(AppDataFolder())) return false;
  return WritePrivateProfileStringA(keyPath.c_str(), valueName.c_str(), value.c_str(), file.c_str());
}

}  // namespace winapi
