// Registry values, read from registry.ini in the app-data folder
// (section = key path, entry = value name), which the simulator stand-in
// writes at start as an installer would.
#pragma once

#include <optional>
#include <string>

namespace winapi {

std::optional<std::string> ReadRegistryString(const std::string& keyPath, const std::string& valueName);
bool WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& value);

}  // namespace winapi
