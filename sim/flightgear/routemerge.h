// Merging two edits of one route. Kestrane's GPS plan and FlightGear's
// route manager both start from the route they last agreed on; when both
// changed it since, every edit of either side is kept: a waypoint either
// side deleted is gone, a waypoint either side inserted is there once, and
// where both inserted at the same place Kestrane's come first.
#pragma once

#include <string>
#include <vector>

#include "sim/geo/greatcircle.h"

namespace flightgear {

struct RoutePoint {
  std::string ident;
  geo::LatLon position;
};

// The same waypoint on both sides: the same ident within a few miles (the
// two databases may place a facility a little apart).
bool SamePoint(const RoutePoint& a, const RoutePoint& b);
bool SameRoute(const std::vector<RoutePoint>& a, const std::vector<RoutePoint>& b);

std::vector<RoutePoint> MergeRoutes(const std::vector<RoutePoint>& base, const std::vector<RoutePoint>& ours,
                                    const std::vector<RoutePoint>& theirs);

}  // namespace flightgear
