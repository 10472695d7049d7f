// The GPS flight plan seen as a route of idents and positions, and back:
// waypoints the plan already holds keep their keys and airways, others are
// found in the navigation database by ident near their position, or become
// user waypoints.
#pragma once

#include <vector>

#include "sim/flightgear/routemerge.h"
#include "sim/flightplan/flightplan.h"
#include "sim/navdata/navdatabase.h"

namespace flightgear {

std::vector<RoutePoint> RoutePointsOf(const flightplan::FlightPlan& plan);

std::vector<flightplan::Waypoint> WaypointsFor(const std::vector<RoutePoint>& route, const flightplan::FlightPlan& plan,
                                               const navdata::NavDatabase& database);

// Where a waypoint is in the route (by SamePoint), else `fallback` kept
// inside the route.
size_t IndexIn(const std::vector<RoutePoint>& route, const RoutePoint& point, size_t fallback);

}  // namespace flightgear
