/*
 * Writes a flight plan as an XML document in one string, with AppendLine ending each line in CR
 * LF. BuildFlightPlanDocument takes the first and last waypoints as origin and destination. It
 * puts their runways into the description in the form DescriptionTokenText reads back, then writes
 * one ATCWaypoint element per waypoint, in order, typed by the kind letter of its key.
 */
#include "fmc/core/flightplandocument.h"

#include <cstdarg>
#include <cstdio>

#include "fmc/core/icaokey.h"
#include "fmc/core/textformat.h"

namespace fmc {
namespace {

__attribute__((format(printf, 2, 3))) void AppendLine(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // This pass only measures, and it consumes args, so the copy made by va_copy is needed for the
  // write. The string grows by length + 1 to hold vsnprintf's terminator, and the second resize
  // drops it.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, again);
    out.resize(start + static_cast<size_t>(length));
  }
  va_end(again);
  // Added even when nothing was formatted, which is how the document's empty second line is
  // written.
  out += "\r\n";
}

// "N47° 26' 56.40\",W122° 18' 32.40\"": both texts of one position.
std::string PositionText(const FlightPlanWaypoint& waypoint) {
  std::string text = FormatLatitudeDms(waypoint.latitude);
  text += ',';
  text += FormatLongitudeDms(waypoint.longitude);
  return text;
}

// E.g. "16L" becomes "/16L"; with no runway nothing is added, so the description shows the bare
// ident.
std::string RunwaySuffix(std::string_view runway) { return runway.empty() ? std::string() : "/" + std::string(runway); }

}  // namespace

const char* WaypointTypeText(std::string_view icao) {
  switch (IcaoKind(icao)) {
    case 'A': return "Airport";
    case 'V': return "VOR";
    case 'N': return "NDB";
    // Any kind letter other than A, V or N is written as an intersection.
    default: return "Intersection";
  }
}

std::string BuildFlightPlanDocument(const FlightPlanDocumentInput& input) {
  std::string out;
  // No waypoints give an empty document rather than one with no origin or destination.
  if (input.waypoints.empty()) return out;
  const FlightPlanWaypoint& origin = input.waypoints.front();
  const FlightPlanWaypoint& destination = input.waypoints.back();
  const std::string dep(input.departureRunway);
  const std::string s1 = RunwaySuffix(input.departureRunway);
  const std::string s2 = RunwaySuffix(input.arrivalRunway);

  out.reserve(512 + input.waypoints.size() * 300);
  AppendLine(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  AppendLine(out, "%s", "");
  AppendLine(out, "<SimBase.Document Type=\"AceXML\" version=\"1,0\">");
  AppendLine(out, "\t<Descr>AceXML Document</Descr>");
  AppendLine(out, "\t<FlightPlan.FlightPlan>");
  AppendLine(out, "\t\t<Title>%s to %s</Title>", origin.ident, destination.ident);
  AppendLine(out, "\t\t<Descr>KSTRN - %s%s, %s%s</Descr>", origin.ident, s1.c_str(), destination.ident, s2.c_str());
  AppendLine(out, "\t\t<FPType>IFR</FPType>");
  AppendLine(out, "\t\t<RouteType>HighAlt</RouteType>");
  AppendLine(out, "\t\t<CruisingAlt>%d</CruisingAlt>", input.cruiseAltitudeFt);
  AppendLine(out, "\t\t<DepartureID>%s</DepartureID>", origin.ident);
  // %+010.2f writes a sign, pads with zeros to ten characters and keeps two decimals: an altitude
  // of 433 writes "+000433.00", the same form as each waypoint's fixed "+000000.00".
  AppendLine(out, "\t\t<DepartureLLA>%s,%+010.2f</DepartureLLA>", PositionText(origin).c_str(), origin.altitude);
  AppendLine(out, "\t\t<DestinationID>%s</DestinationID>", destination.ident);
  AppendLine(out, "\t\t<DestinationLLA>%s,%+010.2f</DestinationLLA>", PositionText(destination).c_str(),
             destination.altitude);
  // Written only when a departure runway was given.
  if (!s1.empty()) AppendLine(out, "\t\t<DeparturePosition>%s</DeparturePosition>", dep.c_str());
  AppendLine(out, "\t\t<DepartureName>%s</DepartureName>", origin.ident);
  AppendLine(out, "\t\t<DestinationName>%s</DestinationName>", destination.ident);
  AppendLine(out, "\t\t<AppVersion>");
  AppendLine(out, "\t\t\t<AppVersionMajor>10</AppVersionMajor>");
  AppendLine(out, "\t\t\t<AppVersionBuild>60905</AppVersionBuild>");
  AppendLine(out, "\t\t</AppVersion>");
  for (const FlightPlanWaypoint& waypoint : input.waypoints) {
    AppendLine(out, "\t\t<ATCWaypoint id=\"%s\">", waypoint.ident);
    AppendLine(out, "\t\t\t<ATCWaypointType>%s</ATCWaypointType>", WaypointTypeText(waypoint.icao));
    AppendLine(out, "\t\t\t<WorldPosition>%s,+000000.00</WorldPosition>", PositionText(waypoint).c_str());
    if (waypoint.airway[0] != '\0') {
      AppendLine(out, "\t\t\t<ATCAirway>%s</ATCAirway>", waypoint.airway);
    }
    AppendLine(out, "\t\t\t<ICAO>");
    const std::string region(IcaoRegion(waypoint.icao));
    // An empty region leaves out ICAORegion; the ident is written either way.
    if (!region.empty()) {
      AppendLine(out, "\t\t\t\t<ICAORegion>%s</ICAORegion>", region.c_str());
    }
    AppendLine(out, "\t\t\t\t<ICAOIdent>%s</ICAOIdent>", waypoint.ident);
    AppendLine(out, "\t\t\t</ICAO>");
    AppendLine(out, "\t\t</ATCWaypoint>");
  }
  AppendLine(out, "\t</FlightPlan.FlightPlan>");
  AppendLine(out, "</SimBase.Document>");
  return out;
}

}  // namespace fmc
