// A long route for tests and benchmarks: KSEA, `count` - 2 user waypoints
// evenly spaced on the great circle, KPDX; every other leg on airway V23.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/flightplan/flightplan.h"
#include "sim/geo/greatcircle.h"

namespace fmc::testing {

inline std::vector<flightplan::Waypoint> GeneratedRoute(uint32_t count) {
  const geo::LatLon origin{47.449, -122.3093};
  const geo::LatLon destination{45.5887, -122.5975};
  std::vector<flightplan::Waypoint> waypoints;
  for (uint32_t i = 0; i < count; ++i) {
    flightplan::Waypoint waypoint;
    waypoint.position = geo::Interpolate(origin, destination, count > 1 ? double(i) / (count - 1) : 0.0);
    if (i == 0 || i + 1 == count) {
      waypoint.ident = i == 0 ? "KSEA" : "KPDX";
      waypoint.icaoKey = "A      " + waypoint.ident;
      waypoint.type = flightplan::WaypointType::Airport;
    } else {
      waypoint.ident = "WPT" + std::to_string(i);
      waypoint.type = flightplan::WaypointType::User;
      if (i % 2 == 0) waypoint.airway = "V23";
    }
    waypoints.push_back(std::move(waypoint));
  }
  return waypoints;
}

}  // namespace fmc::testing
