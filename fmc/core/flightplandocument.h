// The simulator's XML flight plan (.pln, an "AceXML" document) written from
// the FMC's mirror. The description element carries the chosen runways
// ("KSTRN - KSEA/16L, KPDX/28R"), which the flight plan refresh reads back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fmc/core/flightplanwaypoint.h"

namespace fmc {

struct FlightPlanDocumentInput {
  std::span<const FlightPlanWaypoint> waypoints;  // at least one
  int32_t cruiseAltitudeFt = 0;
  std::string_view departureRunway;
  std::string_view arrivalRunway;
};

// The whole file, lines ended with CR LF, UTF-8 degree signs.
std::string BuildFlightPlanDocument(const FlightPlanDocumentInput& input);

// "Airport", "VOR", "NDB" or "Intersection" by the key's kind letter.
const char* WaypointTypeText(std::string_view icao);

}  // namespace fmc
