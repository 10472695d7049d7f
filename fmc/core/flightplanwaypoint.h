// One waypoint of the FMC's mirror of the GPS flight plan.
#pragma once

#include <cstdint>

namespace fmc {

struct FlightPlanWaypoint {
  char ident[50] = {};
  char icao[22] = {};
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  double altitude = 0.0;   // feet
  // GPS waypoint type: 2 intersection, 3 VOR, 4 NDB, 5 user waypoint.
  int32_t type = 0;
  // Airway of the leg that ends here; empty for the first waypoint.
  char airway[20] = {};
  // The leg from this waypoint to the next one (the GPS reports each leg on
  // the waypoint where it ends; the mirror keeps it one record earlier).
  float legCourse = 0.0f;    // magnetic degrees
  float legDistance = 0.0f;  // nautical miles
};

// Only an airport has runways; the GPS answers an airport request for
// nothing else.
inline bool IsAirportWaypoint(const FlightPlanWaypoint& waypoint) { return waypoint.icao[0] == 'A'; }

}  // namespace fmc
