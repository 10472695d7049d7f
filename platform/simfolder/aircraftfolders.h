// The aircraft of a simulator folder: <SimObjects>/<category>/<aircraft>, one
// folder each, whether or not it holds an aircraft.cfg.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace simfolder {

// The order folder names are walked in (the caller's: byte order, or the
// order of a sorted Windows list).
using NameOrder = std::function<bool(const std::string& a, const std::string& b)>;

// Calls visit(category, aircraft) for every aircraft folder under simObjects,
// categories and aircraft each in the given order; visit returns true to end
// the walk. Files beside the folders are passed over.
void ForEachAircraftFolder(
    const std::filesystem::path& simObjects, const NameOrder& order,
    const std::function<bool(const std::filesystem::path& category, const std::filesystem::path& aircraft)>& visit);

}  // namespace simfolder
