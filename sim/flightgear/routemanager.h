// FlightGear's route manager as the bridge reads and writes it through the
// property interface: the route as wp[i] nodes (the departure airport or
// runway first, the destination last), the current waypoint, and the
// `input` property that takes its commands.
//
// A route goes to FlightGear whole and over the connection alone, so
// FlightGear may run on another computer: the bridge builds the flight
// plan, in FlightGear's own format, as properties under a node of its own;
// FlightGear saves that node into its own Export folder and its route
// manager loads the file from there. Every waypoint arrives with exactly
// the ident and position the GPS plan has (waypoints by name would be looked
// up again, and one FlightGear does not know would be dropped; coordinates
// alone lose their names), the airports with their runways, and handing the
// same route over twice gives the same route.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/flightplan/flightplan.h"

namespace flightgear {

inline constexpr const char* RouteCountPath = "/autopilot/route-manager/route/num";
inline constexpr const char* CurrentWaypointPath = "/autopilot/route-manager/current-wp";
inline constexpr const char* DepartureAirportPath = "/autopilot/route-manager/departure/airport";
inline constexpr const char* DestinationAirportPath = "/autopilot/route-manager/destination/airport";
// Where FlightGear keeps its own files; its Export folder is the one it
// lets the property interface write into.
inline constexpr const char* HomePath = "/sim/fg-home";

// "/autopilot/route-manager/route/wp[3]/id"
std::string WaypointPath(size_t index, const char* leaf);

using PropertyWrites = std::vector<std::pair<std::string, std::string>>;

// One line of the property interface that answers nothing.
struct Instruction {
  enum class Verb { Set, Delete, Run };
  Verb verb;
  std::string target;  // the path set, the parent a child is deleted from, the command run
  std::string value;   // the value, the child, the command's arguments (name=value, spaced)
  bool operator==(const Instruction&) const = default;
};
using Instructions = std::vector<Instruction>;

// The runways chosen at the route's ends ("" for none).
struct RouteRunways {
  std::string departure, arrival;
  bool operator==(const RouteRunways&) const = default;
};

// The instructions that hand FlightGear the route (FlightGear's home is
// fgHome on its computer), activate it and fly to the waypoint at `active`;
// or clear its route when the plan is empty.
Instructions RouteInstructions(const std::vector<flightplan::Waypoint>& route, const RouteRunways& runways,
                               const std::string& fgHome, size_t active);
// The instruction that makes the waypoint at `active` the one flown to.
Instructions CurrentWaypointInstructions(size_t active);

// FlightGear names a route's end by its runway when it has one
// ("KSEA-16L" for the airport KSEA): the airport's ident, else the ident
// as it is.
std::string AirportOfEnd(const std::string& ident, const std::string& airport);

}  // namespace flightgear
