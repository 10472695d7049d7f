// The items of the three dependent drop-down lists and the entry they select.
// Each list holds a text once, whatever its case (the first spelling in list
// order is shown), sorted as a sorted Windows list sorts.
#pragma once

#include <string>
#include <vector>

#include "panelupdater/core/aircraftentry.h"

namespace panelupdater {

std::vector<std::string> Manufacturers(const AircraftList& list);
std::vector<std::string> Models(const AircraftList& list, const std::string& manufacturer);
std::vector<std::string> Variations(const AircraftList& list, const std::string& manufacturer,
                                    const std::string& model);

// The first entry equal to all three texts ignoring case, or nullptr.
const AircraftEntry* FindAircraft(const AircraftList& list, const std::string& manufacturer, const std::string& model,
                                  const std::string& variation);

}  // namespace panelupdater
