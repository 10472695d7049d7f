// Where an exported flight plan goes and how it is written: the user's
// documents folder, the simulator's flight plan folder named by its language
// library (string 36864, "Flight Simulator X Files" when missing), the typed
// or default name and ".pln".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fmc {

constexpr unsigned FlightPlanFolderResource = 36864;
constexpr const char* DefaultFlightPlanFolder = "Flight Simulator X Files";

// The simulator's flight plan folder name, read once per loaded module and
// kept; a failed read is not kept, so the next export tries again.
std::string FlightPlanFolderName();

// A plain file name: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

// The full path of <name>.pln, or none when the name is no plain file name
// or the documents folder is unknown.
std::optional<std::string> FlightPlanFilePath(std::string_view name);

// Writes the document under <name>.pln, replacing an older file, creating the
// flight plan folder when it is missing. False when nothing was written.
bool WriteFlightPlanFile(std::string_view name, const std::string& document);

}  // namespace fmc
