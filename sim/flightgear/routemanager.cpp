#include "sim/flightgear/routemanager.h"

#include "sim/flightgear/propertyconnection.h"
#include "sim/flightplan/xmldocument.h"

namespace flightgear {

namespace {

constexpr const char* InputPath = "/autopilot/route-manager/input";
constexpr const char* FilePath = "/autopilot/route-manager/file-path";
constexpr const char* ActivePath = "/autopilot/route-manager/active";
constexpr const char* DeparturePath = "/autopilot/route-manager/departure/airport";
constexpr const char* DestinationPath = "/autopilot/route-manager/destination/airport";

}  // namespace

std::string WaypointPath(size_t index, const char* leaf) {
  return "/autopilot/route-manager/route/wp[" + std::to_string(index) + "]/" + leaf;
}

// <PropertyList>
//   <version type="int">2</version>
//   <departure><airport type="string">KSEA</airport></departure>
//   <route>
//     <wp n="1"><type type="string">basic</type><ident type="string">OLM</ident>
//       <lon type="double">-122.9</lon><lat type="double">46.97</lat></wp>
std::string RouteFileText(const std::vector<flightplan::Waypoint>& route) {
  using flightplan::WaypointType;
  const bool departs = !route.empty() && route.front().type == WaypointType::Airport;
  const bool arrives = route.size() > 1 && route.back().type == WaypointType::Airport;
  std::string text = "<?xml version=\"1.0\"?>\n<PropertyList>\n  <version type=\"int\">2</version>\n";
  if (departs) {
    text += "  <departure><airport type=\"string\">" + flightplan::EscapeXml(route.front().ident) +
            "</airport></departure>\n";
  }
  if (arrives) {
    text += "  <destination><airport type=\"string\">" + flightplan::EscapeXml(route.back().ident) +
            "</airport></destination>\n";
  }
  text += "  <route>\n";
  for (size_t i = 0; i < route.size(); ++i) {
    const flightplan::Waypoint& waypoint = route[i];
    const bool airportEnd = (i == 0 && departs) || (i + 1 == route.size() && arrives);
    text += "    <wp n=\"" + std::to_string(i) + "\"><type type=\"string\">" +
            std::string(airportEnd ? "navaid" : "basic") + "</type>";
    if (i == 0 && departs) text += "<departure type=\"bool\">true</departure>";
    if (i + 1 == route.size() && arrives) text += "<approach type=\"bool\">true</approach>";
    text += "<ident type=\"string\">" + flightplan::EscapeXml(waypoint.ident) + "</ident><lon type=\"double\">" +
            FormatNumber(waypoint.position.lonDeg, 8) + "</lon><lat type=\"double\">" +
            FormatNumber(waypoint.position.latDeg, 8) + "</lat></wp>\n";
  }
  text += "  </route>\n</PropertyList>\n";
  return text;
}

PropertyWrites LoadRouteWrites(const std::string& routeFile, bool empty, size_t active) {
  if (empty) return {{InputPath, "@CLEAR"}, {DeparturePath, ""}, {DestinationPath, ""}};
  PropertyWrites writes = {{FilePath, routeFile}, {InputPath, "@LOAD"}, {ActivePath, "true"}};
  const PropertyWrites current = CurrentWaypointWrites(active);
  writes.insert(writes.end(), current.begin(), current.end());
  return writes;
}

PropertyWrites CurrentWaypointWrites(size_t active) { return {{CurrentWaypointPath, std::to_string(active)}}; }

}  // namespace flightgear
