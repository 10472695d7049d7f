#include "sim/flightgear/routemanager.h"

#include <cctype>

#include "sim/flightgear/propertyconnection.h"

namespace flightgear {

namespace {

constexpr const char* InputPath = "/autopilot/route-manager/input";
constexpr const char* FilePath = "/autopilot/route-manager/file-path";
constexpr const char* ActivePath = "/autopilot/route-manager/active";
// The bridge's own node, where the flight plan is built before FlightGear
// saves it.
constexpr const char* StagingParent = "/kestrane";
constexpr const char* StagingChild = "flight-plan";
constexpr const char* StagingPath = "/kestrane/flight-plan";

// FlightGear's runways have two digits: "9L" is its "09L".
std::string RunwayIdent(const std::string& designation) {
  const bool oneDigit = !designation.empty() && std::isdigit(static_cast<unsigned char>(designation[0])) &&
                        (designation.size() == 1 || !std::isdigit(static_cast<unsigned char>(designation[1])));
  return oneDigit ? "0" + designation : designation;
}

bool IsRunwayIdent(const std::string& text) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits < 1 || digits > 2) return false;
  const std::string side = text.substr(digits);
  return side.empty() || side == "L" || side == "R" || side == "C";
}

}  // namespace

std::string WaypointPath(size_t index, const char* leaf) {
  return "/autopilot/route-manager/route/wp[" + std::to_string(index) + "]/" + leaf;
}

std::string AirportOfEnd(const std::string& ident, const std::string& airport) {
  const bool named = !airport.empty() && ident.size() > airport.size() + 1 && ident.rfind(airport + "-", 0) == 0 &&
                     IsRunwayIdent(ident.substr(airport.size() + 1));
  return named ? airport : ident;
}

// Built as FlightGear's flight plan file has it (version 2):
//   departure/{airport,runway}  destination/{airport,runway}
//   route/wp[i]/{type,ident,lat,lon}   the waypoints between the airports
// The airports themselves are not waypoints of the file: FlightGear puts
// them (or their runways) at the ends.
Instructions RouteInstructions(const std::vector<flightplan::Waypoint>& route, const RouteRunways& runways,
                               const std::string& fgHome, size_t active) {
  using Verb = Instruction::Verb;
  if (route.empty()) {
    return {{Verb::Set, InputPath, "@CLEAR"},
            {Verb::Set, DepartureAirportPath, ""},
            {Verb::Set, DestinationAirportPath, ""}};
  }
  using flightplan::WaypointType;
  // FlightGear shows a departure airport alone as no route at all: a
  // plan of one airport goes as a plain waypoint.
  const bool departs = route.size() > 1 && route.front().type == WaypointType::Airport;
  const bool arrives = route.size() > 1 && route.back().type == WaypointType::Airport;
  const std::string plan = StagingPath;
  Instructions out = {{Verb::Delete, StagingParent, StagingChild}, {Verb::Set, plan + "/version", "2"}};
  const auto end = [&](const char* which, const flightplan::Waypoint& airport, const std::string& runway) {
    out.push_back({Verb::Set, plan + "/" + which + "/airport", airport.ident});
    if (!runway.empty()) out.push_back({Verb::Set, plan + "/" + which + "/runway", RunwayIdent(runway)});
  };
  if (departs) end("departure", route.front(), runways.departure);
  if (arrives) end("destination", route.back(), runways.arrival);
  const size_t first = departs ? 1 : 0, last = arrives ? route.size() - 1 : route.size();
  // FlightGear loads no plan without a route node (it keeps the old route):
  // an empty one when the route is its two airports alone.
  if (first == last) out.push_back({Verb::Set, plan + "/route", ""});
  for (size_t i = first; i < last; ++i) {
    const flightplan::Waypoint& waypoint = route[i];
    const std::string wp = plan + "/route/wp[" + std::to_string(i - first) + "]/";
    out.push_back({Verb::Set, wp + "type", waypoint.type == WaypointType::User ? "basic" : "navaid"});
    out.push_back({Verb::Set, wp + "ident", waypoint.ident});
    out.push_back({Verb::Set, wp + "lat", FormatNumber(waypoint.position.latDeg, 8)});
    out.push_back({Verb::Set, wp + "lon", FormatNumber(waypoint.position.lonDeg, 8)});
  }
  const std::string file = fgHome + "/Export/kestrane-route.xml";
  out.push_back({Verb::Run, "savexml", "filename=" + file + " sourcenode=" + plan});
  out.push_back({Verb::Set, FilePath, file});
  out.push_back({Verb::Set, InputPath, "@LOAD"});
  out.push_back({Verb::Set, ActivePath, "true"});
  const Instructions current = CurrentWaypointInstructions(active);
  out.insert(out.end(), current.begin(), current.end());
  return out;
}

Instructions CurrentWaypointInstructions(size_t active) {
  return {{Instruction::Verb::Set, CurrentWaypointPath, std::to_string(active)}};
}

}  // namespace flightgear
