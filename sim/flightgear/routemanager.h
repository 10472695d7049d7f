// FlightGear's route manager as the bridge reads and writes it through the
// property interface: the route as wp[i] nodes (the departure airport
// first, the destination last), the current waypoint, and the `input`
// property that takes its commands.
//
// A route goes to FlightGear whole, as a flight plan file in FlightGear's
// own format that the route manager loads: every waypoint arrives with
// exactly the ident and position the GPS plan has (waypoints by name would
// be looked up again, and one FlightGear does not know would be dropped),
// and loading the same file twice gives the same route. FlightGear must
// therefore run on this computer, where it can read the file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sim/flightplan/flightplan.h"

namespace flightgear {

inline constexpr const char* RouteCountPath = "/autopilot/route-manager/route/num";
inline constexpr const char* CurrentWaypointPath = "/autopilot/route-manager/current-wp";

// "/autopilot/route-manager/route/wp[3]/id"
std::string WaypointPath(size_t index, const char* leaf);

using PropertyWrites = std::vector<std::pair<std::string, std::string>>;

// The flight plan file for a route: airports at the ends as its departure
// and destination, every other waypoint by ident and position.
std::string RouteFileText(const std::vector<flightplan::Waypoint>& route);

// The writes that make FlightGear load the route file (or clear its route
// when the plan is empty), activate it and fly to the waypoint at `active`.
PropertyWrites LoadRouteWrites(const std::string& routeFile, bool empty, size_t active);
// The write that makes the waypoint at `active` the one flown to.
PropertyWrites CurrentWaypointWrites(size_t active);

}  // namespace flightgear
