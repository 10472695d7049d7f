/*
 * Converts between the flight plan's waypoints and bare ident-and-position route points, and finds
 * a point's index in a route; every match here goes through SamePoint.
 */
#include "sim/flightgear/planpoints.h"

#include <algorithm>

#include "sim/flightplan/facilitywaypoint.h"

namespace flightgear {

std::vector<RoutePoint> RoutePointsOf(const flightplan::FlightPlan& plan) {
  std::vector<RoutePoint> route;
  route.reserve(plan.size());
  for (const auto& waypoint : plan.waypoints()) route.push_back({waypoint.ident, waypoint.position});
  return route;
}

namespace {

// The first facility of that ident that SamePoint places at the point wins; an ident with none
// nearby becomes a user waypoint with the point's own ident and position.
flightplan::Waypoint FromDatabase(const RoutePoint& point, const navdata::NavDatabase& database) {
  for (const navdata::FacilityRef facility : database.FindIdent(point.ident, navdata::AllFacilityKinds)) {
    flightplan::Waypoint waypoint = flightplan::WaypointFromFacility(database, facility);
    if (SamePoint({waypoint.ident, waypoint.position}, point)) return waypoint;
  }
  flightplan::Waypoint user;
  user.ident = point.ident;
  user.position = point.position;
  user.type = flightplan::WaypointType::User;
  return user;
}

}  // namespace

std::vector<flightplan::Waypoint> WaypointsFor(const std::vector<RoutePoint>& route, const flightplan::FlightPlan& plan,
                                               const navdata::NavDatabase& database) {
  std::vector<flightplan::Waypoint> waypoints;
  waypoints.reserve(route.size());
  for (const RoutePoint& point : route) {
    const auto& held = plan.waypoints();
    // The held waypoints are searched from the start for each point, so with duplicates the first
    // match is reused, whole, before the database is tried.
    const auto found = std::find_if(held.begin(), held.end(), [&](const flightplan::Waypoint& waypoint) {
      return SamePoint({waypoint.ident, waypoint.position}, point);
    });
    waypoints.push_back(found != held.end() ? *found : FromDatabase(point, database));
  }
  return waypoints;
}

size_t IndexIn(const std::vector<RoutePoint>& route, const RoutePoint& point, size_t fallback) {
  for (size_t i = 0; i < route.size(); ++i) {
    if (SamePoint(route[i], point)) return i;
  }
  // An empty route gives 0, else the fallback is clamped to the last index: a fallback of 7 in a
  // 3-point route gives 2.
  return route.empty() ? 0 : std::min(fallback, route.size() - 1);
}

}  // namespace flightgear
