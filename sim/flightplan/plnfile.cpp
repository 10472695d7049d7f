/*
 * Reads and writes .pln XML flight plans. ParsePln walks each ATCWaypoint and matches it against
 * the navigation database by type, ident, region and nearness through Resolve; when the data has
 * no match, it falls back to the file's position. LoadPlnFile reads a size-capped file and
 * replaces the caller's plan only after a successful parse, so any failure leaves the plan as it
 * was. WritePln emits the layout that ParsePln reads back, and the path helpers find a named plan
 * in folders and place a save in the flights folder.
 */
#include "sim/flightplan/plnfile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/numberparse.h"
#include "common/text.h"
#include "common/units.h"
#include "platform/winapi/atomicfile.h"
#include "sim/flightplan/facilitywaypoint.h"
#include "sim/flightplan/worldposition.h"
#include "sim/flightplan/xmldocument.h"
#include "sim/loader/cfgfile.h"

namespace flightplan {

namespace {

std::string TrimmedText(std::string_view text) { return std::string(common::Trim(text)); }

// LoadPlnFile reads one byte more than this to tell that a file exceeds it.
constexpr size_t MaxFileBytes = 16 * 1024 * 1024;

// The match is case-insensitive. "WAYPOINT" and "INT" also count as intersections, and any other
// text makes ParsePln refuse the file.
std::optional<WaypointType> TypeFromText(const std::string& text) {
  const std::string upper = common::Upper(text);
  if (upper == "AIRPORT") return WaypointType::Airport;
  if (upper == "INTERSECTION" || upper == "WAYPOINT" || upper == "INT") return WaypointType::Intersection;
  if (upper == "VOR") return WaypointType::Vor;
  if (upper == "NDB") return WaypointType::Ndb;
  if (upper == "USER") return WaypointType::User;
  return std::nullopt;
}

// Intersection and User both search the fix table.
navdata::FacilityKind KindOf(WaypointType type) {
  switch (type) {
    case WaypointType::Airport: return navdata::FacilityKind::Airport;
    case WaypointType::Vor: return navdata::FacilityKind::Vor;
    case WaypointType::Ndb: return navdata::FacilityKind::Ndb;
    default: return navdata::FacilityKind::Fix;
  }
}

const char* KindText(WaypointType type) {
  switch (type) {
    case WaypointType::Airport: return "airport";
    case WaypointType::Vor: return "VOR";
    case WaypointType::Ndb: return "NDB";
    default: return "intersection";
  }
}

// Either the chosen facility or the reason none was chosen; the reason ends up in the messages
// about the waypoint.
struct Match {
  std::optional<navdata::FacilityRef> facility;
  std::string whyNot;
};

// The value is rounded to whole miles, so 12.6 prints as "13 NM".
std::string NmText(double nm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f NM", nm);
  return text;
}

// The database facility a file waypoint names. Idents repeat around the
// world, so only the region, or nearness to where the file puts the
// waypoint (else to the waypoint before it), tells which one is meant.
Match Resolve(const navdata::NavDatabase& db, WaypointType type, const std::string& ident, const std::string& region,
              const std::optional<WorldPosition>& at, const std::optional<geo::LatLon>& previous) {
  // Only facilities of the waypoint's own kind are candidates.
  const auto candidates = db.FindIdent(ident, navdata::KindBit(KindOf(type)));
  const std::string what = std::string(KindText(type)) + " " + ident;
  if (candidates.empty()) return {std::nullopt, "no " + what + " in the data"};
  // Airport idents are unique in the data.
  if (type == WaypointType::Airport) return {candidates.front(), ""};
  // The file's position is preferred. Failing that, the previous waypoint's position is used; the
  // first waypoint without a position has neither.
  const std::optional<geo::LatLon> reference = at ? std::optional(at->position) : previous;
  // Without a reference, every distance is 0 and the strict comparison keeps the first candidate.
  // bestNm returns the winner's distance.
  auto nearest = [&](bool sameRegionOnly, double& bestNm) {
    std::optional<navdata::FacilityRef> best;
    for (const auto& ref : candidates) {
      if (sameRegionOnly && db.RegionOf(ref).view() != region) continue;
      const double nm = reference ? geo::DistanceNm(*reference, db.PositionOf(ref)) : 0.0;
      if (!best || nm < bestNm) {
        best = ref;
        bestNm = nm;
      }
    }
    return best;
  };
  double nm = 0;
  // A region the data confirms names the facility wherever the file puts it.
  if (region.size() == 2 && region != "  ") {
    if (auto found = nearest(true, nm)) return {found, ""};
  }
  // With nothing to measure from, only a single candidate is accepted.
  if (!reference) {
    if (candidates.size() == 1) return {candidates.front(), ""};
    return {std::nullopt, std::to_string(candidates.size()) + " " + KindText(type) + "s " + ident +
                              " in the data and no position to choose by"};
  }
  auto found = nearest(false, nm);
  // Without a file position the waypoint before it is all there is to go by.
  if (!at || nm <= RegionlessMatchNm) return {found, ""};
  // The caller then keeps the waypoint at the file's position and lists this reason.
  return {std::nullopt, "the nearest " + what + " is " + NmText(nm) + " from the file's position"};
}

}  // namespace

// The name is tried as given first. A name holding '/' is not searched for further. Each non-empty
// folder is then tried with the name and with ".pln" added, so "trip" looks for F/trip and then
// F/trip.pln. looked collects the places searched, for the caller's message.
std::optional<std::string> ResolvePlnPath(const std::string& name, const std::vector<std::string>& folders,
                                          std::string& looked) {
  namespace fs = std::filesystem;
  // Passing ec keeps the filesystem calls from throwing; a failed check just counts as not found.
  std::error_code ec;
  looked.clear();
  if (fs::is_regular_file(name, ec)) return name;
  looked = fs::absolute(name, ec).string();
  if (name.find('/') != std::string::npos) return std::nullopt;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    for (const fs::path& candidate : {fs::path(folder) / name, fs::path(folder) / (name + ".pln")}) {
      if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    looked += ", " + folder;
  }
  return std::nullopt;
}

std::string SavePlnPath(const std::string& name, const std::string& flightsFolder) {
  // A path, or a missing flights folder, leaves the name as given.
  if (name.find('/') != std::string::npos || flightsFolder.empty()) return name;
  // The extension test ignores case, so "trip.PLN" keeps its name while "trip" becomes "trip.pln".
  const bool hasExtension = name.size() > 4 && common::Upper(name.substr(name.size() - 4)) == ".PLN";
  return (std::filesystem::path(flightsFolder) / (hasExtension ? name : name + ".pln")).string();
}

// Only the key's first letter is read; an empty key or any other letter writes Intersection.
const char* WaypointTypeText(std::string_view icaoKey) {
  const char letter = icaoKey.empty() ? '\0' : icaoKey[0];
  return letter == 'A' ? "Airport" : letter == 'V' ? "VOR" : letter == 'N' ? "NDB" : "Intersection";
}

common::Parsed<LoadedPlan> ParsePln(std::string_view text, const navdata::NavDatabase& database) {
  const auto root = ParseXml(text);
  if (!root) return common::Problem{.reason = "not a readable XML document (" + root.problem().Text() + ")"};
  // Each refusal carries the line of the element at fault.
  auto refuse = [&](const XmlElement& element, std::string why) {
    return common::Problem{.line = element.line, .reason = std::move(why)};
  };
  const XmlElement* plan = root->Child("FlightPlan.FlightPlan");
  if (!plan) return refuse(*root, "<" + root->name + "> holds no <FlightPlan.FlightPlan>");
  LoadedPlan loaded;
  loaded.title = plan->ChildText("Title");
  loaded.description = plan->ChildText("Descr");
  // An empty <CruisingAlt> means 0. A value must parse and lie within 0 to 100000 ft.
  if (const XmlElement* cruiseElement = plan->Child("CruisingAlt")) {
    const std::string cruise = plan->ChildText("CruisingAlt");
    const std::optional<double> feet = common::ParseDouble(common::Trim(cruise));
    if (!cruise.empty() && (!feet || *feet < 0 || *feet > 100000)) {
      return refuse(*cruiseElement, "<CruisingAlt> '" + cruise + "' is not a height in feet");
    }
    loaded.cruisingAltitudeM = cruise.empty() ? 0.0 : common::FeetToMetres(*feet);
  }
  // Airport heights for the ends, when the waypoint itself has none.
  const auto departure = ParseWorldPosition(plan->ChildText("DepartureLLA"));
  const auto destination = ParseWorldPosition(plan->ChildText("DestinationLLA"));

  const auto elements = plan->Children("ATCWaypoint");
  if (elements.empty()) return refuse(*plan, "the flight plan has no <ATCWaypoint>");
  // This is the position of the waypoint added last, which Resolve uses to choose among namesakes
  // when the file gives none.
  std::optional<geo::LatLon> previous;
  for (size_t i = 0; i < elements.size(); ++i) {
    const XmlElement& element = *elements[i];
    const XmlElement* icao = element.Child("ICAO");
    // <ICAOIdent> comes first; the trimmed id attribute is the fallback.
    std::string ident = icao ? icao->ChildText("ICAOIdent") : std::string();
    if (ident.empty()) ident = TrimmedText(element.Attribute("id").value_or(""));
    // The message prefix counts from 1, for example "<ATCWaypoint> 3 (SEA)".
    const std::string where = "<ATCWaypoint> " + std::to_string(i + 1) + (ident.empty() ? "" : " (" + ident + ")");
    if (ident.empty()) return refuse(element, where + " has no ident");
    const XmlElement* typeElement = element.Child("ATCWaypointType");
    const std::string typeText = element.ChildText("ATCWaypointType");
    const auto type = TypeFromText(typeText);
    // A missing <ATCWaypointType> reads as empty text, which is unknown and refused.
    if (!type)
      return refuse(typeElement ? *typeElement : element, where + ": unknown <ATCWaypointType> '" + typeText + "'");
    std::optional<WorldPosition> filePosition;
    if (const XmlElement* positionElement = element.Child("WorldPosition")) {
      const std::string positionText = element.ChildText("WorldPosition");
      filePosition = ParseWorldPosition(positionText);
      // An empty <WorldPosition> counts as absent. Only text that fails to parse is refused.
      if (!filePosition && !positionText.empty()) {
        return refuse(*positionElement, where + ": <WorldPosition> '" + positionText + "' is not a position");
      }
    }
    const std::string region = icao ? common::Upper(icao->ChildText("ICAORegion")) : std::string();

    Waypoint waypoint;
    waypoint.ident = ident;
    waypoint.airway = element.ChildText("ATCAirway");
    // User waypoints skip the database. The empty Match sends them to the file-position branch
    // with no reason to list.
    const Match match = *type == WaypointType::User
                            ? Match{}
                            : Resolve(database, *type, common::Upper(ident), region, filePosition, previous);
    if (match.facility) {
      // WaypointFromFacility builds a fresh waypoint, so the airway read from the file is carried
      // over by hand.
      const std::string airway = waypoint.airway;
      waypoint = WaypointFromFacility(database, *match.facility);
      waypoint.airway = airway;
      // Facilities other than airports take the file's height; an airport keeps its database
      // elevation.
      if (match.facility->kind != navdata::FacilityKind::Airport && filePosition) {
        waypoint.altitudeM = common::FeetToMetres(filePosition->altitudeFt);
      }
    } else {
      // A waypoint with neither a match nor a position has no place at all, so the whole file is
      // refused.
      if (!filePosition)
        return refuse(element,
                      where + " is not in the navigation data (" + match.whyNot + ") and has no <WorldPosition>");
      // User waypoints were never looked up, so only database types are reported as not found.
      if (*type != WaypointType::User) loaded.notFound.push_back(ident + " (" + match.whyNot + ")");
      waypoint.position = filePosition->position;
      waypoint.altitudeM = common::FeetToMetres(filePosition->altitudeFt);
      // An airport the data lacks keeps its airport key, so the FMC still
      // sees an airport; anything else becomes a user waypoint.
      if (*type == WaypointType::Airport) {
        waypoint.type = WaypointType::Airport;
        // The key starts with 'A', which WaypointTypeText writes back as Airport.
        waypoint.icaoKey = "A      " + ident;
        const auto& end = i == 0 ? departure : destination;
        // Only the first or last waypoint, still at 0 m, takes its height from DepartureLLA or
        // DestinationLLA respectively.
        if (waypoint.altitudeM == 0.0 && (i == 0 || i + 1 == elements.size()) && end) {
          waypoint.altitudeM = common::FeetToMetres(end->altitudeFt);
        }
      } else {
        waypoint.type = WaypointType::User;
      }
    }
    // The database position is used for a matched waypoint, so the next waypoint is judged from
    // where it really is.
    previous = waypoint.position;
    loaded.waypoints.push_back(std::move(waypoint));
  }
  return loaded;
}

common::Parsed<std::string> LoadPlnFile(const std::string& path, const navdata::NavDatabase& database,
                                        FlightPlan& plan) {
  // Every failure returns before Replace, so the caller's plan is untouched.
  const auto refuse = [&](const std::string& why) {
    return common::Problem{.path = path, .reason = why + "; the current flight plan is kept"};
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(std::strerror(errno));
  std::string text;
  text.resize(MaxFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // gcount gives the bytes actually read; one past the cap means the file is larger.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > MaxFileBytes) return refuse("larger than 16 MiB, not a flight plan");
  auto loaded = ParsePln(text, database);
  if (!loaded) return refuse(loaded.problem().Text());
  // Replace makes the leg into waypoint 1 active. The setters that follow each increment the
  // revision again.
  plan.Replace(std::move(loaded->waypoints));
  plan.SetCruisingAltitudeM(loaded->cruisingAltitudeM);
  plan.SetTitle(loaded->title);
  plan.SetDescription(loaded->description);
  char summary[160];
  std::snprintf(summary, sizeof summary, ": %zu waypoints, %.0f NM, cruise %.0f ft", plan.size(),
                common::MetresToNm(plan.TotalLengthM()), common::MetresToFeet(plan.cruisingAltitudeM()));
  // An untitled plan is named by its path.
  std::string message = "flight plan '" + (plan.title().empty() ? path : plan.title()) + "' loaded" + summary;
  if (!loaded->notFound.empty()) {
    message += "; not in the navigation data, kept at the file's position:";
    for (size_t i = 0; i < loaded->notFound.size(); ++i) message += (i == 0 ? " " : ", ") + loaded->notFound[i];
  }
  return message;
}

std::string WritePln(const FlightPlan& plan) {
  const auto& waypoints = plan.waypoints();
  // An empty plan writes empty origin and destination idents.
  const std::string origin = waypoints.empty() ? "" : waypoints.front().ident;
  const std::string destination = waypoints.empty() ? "" : waypoints.back().ident;
  // The departure runway the FMC wrote into "KSTRN - KSEA/16L, KPDX/28R".
  std::string departureRunway;
  const std::string& description = plan.description();
  // This is a prefix test. For "KSTRN - KSEA/16L, KPDX/28R", the part before the comma is "KSTRN -
  // KSEA/16L", which gives "16L".
  if (description.rfind("KSTRN", 0) == 0) {
    const std::string first = description.substr(0, description.find(','));
    if (const size_t slash = first.find('/'); slash != std::string::npos) departureRunway = first.substr(slash + 1);
  }
  // The ends' LLA carries their stored height, which is how an airport's elevation survives a
  // reread.
  auto lla = [](const Waypoint& w) {
    return FormatLatitudeDms(w.position.latDeg) + "," + FormatLongitudeDms(w.position.lonDeg) + "," +
           FormatAltitudeFt(common::MetresToFeet(w.altitudeM));
  };
  std::ostringstream out;
  // Lines end with CR LF.
  const char* eol = "\r\n";
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << eol << eol;
  out << "<SimBase.Document Type=\"AceXML\" version=\"1,0\">" << eol;
  out << "\t<Descr>AceXML Document</Descr>" << eol;
  out << "\t<FlightPlan.FlightPlan>" << eol;
  out << "\t\t<Title>" << EscapeXml(origin) << " to " << EscapeXml(destination) << "</Title>" << eol;
  out << "\t\t<Descr>" << EscapeXml(description) << "</Descr>" << eol;
  out << "\t\t<FPType>IFR</FPType>" << eol;
  out << "\t\t<RouteType>HighAlt</RouteType>" << eol;
  // The cruising altitude is rounded to whole feet.
  out << "\t\t<CruisingAlt>" << std::llround(common::MetresToFeet(plan.cruisingAltitudeM())) << "</CruisingAlt>" << eol;
  // These elements exist only when there are waypoints; ParsePln reads the two LLA values for the
  // ends' heights.
  if (!waypoints.empty()) {
    out << "\t\t<DepartureID>" << EscapeXml(origin) << "</DepartureID>" << eol;
    out << "\t\t<DepartureLLA>" << lla(waypoints.front()) << "</DepartureLLA>" << eol;
    out << "\t\t<DestinationID>" << EscapeXml(destination) << "</DestinationID>" << eol;
    out << "\t\t<DestinationLLA>" << lla(waypoints.back()) << "</DestinationLLA>" << eol;
  }
  if (!departureRunway.empty())
    out << "\t\t<DeparturePosition>" << EscapeXml(departureRunway) << "</DeparturePosition>" << eol;
  out << "\t\t<DepartureName>" << EscapeXml(origin) << "</DepartureName>" << eol;
  out << "\t\t<DestinationName>" << EscapeXml(destination) << "</DestinationName>" << eol;
  out << "\t\t<AppVersion>" << eol;
  out << "\t\t\t<AppVersionMajor>10</AppVersionMajor>" << eol;
  out << "\t\t\t<AppVersionBuild>60905</AppVersionBuild>" << eol;
  out << "\t\t</AppVersion>" << eol;
  for (const Waypoint& w : waypoints) {
    out << "\t\t<ATCWaypoint id=\"" << EscapeXml(w.ident) << "\">" << eol;
    // A user waypoint says so, where the FMC's export calls it an
    // intersection: read back, it must not turn into a fix of that name.
    const bool user = w.type == WaypointType::User;
    out << "\t\t\t<ATCWaypointType>" << (user ? "User" : WaypointTypeText(w.icaoKey)) << "</ATCWaypointType>" << eol;
    // Airports stand at their elevation (in DepartureLLA/DestinationLLA);
    // other waypoints keep the height the plan gave them.
    const double feet = w.type == WaypointType::Airport ? 0.0 : common::MetresToFeet(w.altitudeM);
    out << "\t\t\t<WorldPosition>" << FormatLatitudeDms(w.position.latDeg) << ","
        << FormatLongitudeDms(w.position.lonDeg) << "," << FormatAltitudeFt(feet) << "</WorldPosition>" << eol;
    if (!w.airway.empty()) out << "\t\t\t<ATCAirway>" << EscapeXml(w.airway) << "</ATCAirway>" << eol;
    out << "\t\t\t<ICAO>" << eol;
    // The region is characters 1 to 2 of the key. A user waypoint has an empty key and gets no
    // region, so rereading it matches by position alone.
    if (w.icaoKey.size() >= 3) {
      out << "\t\t\t\t<ICAORegion>" << EscapeXml(w.icaoKey.substr(1, 2)) << "</ICAORegion>" << eol;
    }
    // ParsePln reads this ident before the id attribute.
    out << "\t\t\t\t<ICAOIdent>" << EscapeXml(w.ident) << "</ICAOIdent>" << eol;
    out << "\t\t\t</ICAO>" << eol;
    out << "\t\t</ATCWaypoint>" << eol;
  }
  out << "\t</FlightPlan.FlightPlan>" << eol;
  out << "</SimBase.Document>" << eol;
  return out.str();
}

bool SavePlnFile(const std::string& path, const FlightPlan& plan, std::string& error) {
  if (winapi::WriteFileAtomically(path, WritePln(plan))) return true;
  // A failed write is reported as the path with the errno text.
  error = path + ": " + std::strerror(errno);
  return false;
}

}  // namespace flightplan
