#include "sim/gps/gpsproperties.h"

#include <array>
#include <unordered_map>

namespace gps {

namespace {

using P = Property;
constexpr ValueKind N = ValueKind::Number;
constexpr ValueKind T = ValueKind::Text;
constexpr bool R = true, W = true, NoR = false, NoW = false;

// Ordered as the enum; a test checks the ids line up with the positions.
constexpr std::array<PropertyInfo, size_t(P::kCount) - 1> kProperties = {{
    {P::IcaoSearchStartCursor, "IcaoSearchStartCursor", T, NoR, W, "type letters",
     "starts a search over the facility types named (A airports, V VORs, N NDBs, W fixes; none known: all) and clears the entry"},
    {P::IcaoSearchEnterChar, "IcaoSearchEnterChar", T, NoR, W, "text",
     "appends to the entry and searches: every facility whose ident equals the entry, else the one whose ident follows it"},
    {P::IcaoSearchMatchedIcaosNumber, "IcaoSearchMatchedIcaosNumber", N, R, NoW, "count", "number of matches"},
    {P::IcaoSearchMatchedIcao, "IcaoSearchMatchedIcao", N, R, W, "index", "selects a match"},
    {P::IcaoSearchCurrentIcao, "IcaoSearchCurrentIcao", T, R, NoW, "ICAO key", "key of the selected match"},
    {P::IcaoSearchCurrentIdent, "IcaoSearchCurrentIdent", T, R, NoW, "ident", "ident of the selected match"},

    {P::WaypointAirportICAO, "WaypointAirportICAO", T, R, W, "ICAO key",
     "requests an airport (\"A\" + six blanks + ident); answered after the GPS delay, never for an unknown key"},
    {P::WaypointAirportIdent, "WaypointAirportIdent", T, R, NoW, "ident", "empty until the request is answered"},
    {P::WaypointAirportName, "WaypointAirportName", T, R, NoW, "text", "airport name"},
    {P::WaypointAirportLatitude, "WaypointAirportLatitude", N, R, NoW, "degrees", "north positive"},
    {P::WaypointAirportLongitude, "WaypointAirportLongitude", N, R, NoW, "degrees", "east positive"},
    {P::WaypointAirportElevation, "WaypointAirportElevation", N, R, NoW, "metres", "airport elevation"},
    {P::WaypointAirportRunwaysNumber, "WaypointAirportRunwaysNumber", N, R, NoW, "count", "runways (each with two ends; helipads one)"},
    {P::WaypointAirportCurrentRunway, "WaypointAirportCurrentRunway", N, R, W, "index", "selects a runway"},
    {P::WaypointAirportRunwayDesignation, "WaypointAirportRunwayDesignation", T, R, NoW, "text", "\"16L-34R\"; a helipad \"H1\""},
    {P::WaypointAirportRunwayLatitude, "WaypointAirportRunwayLatitude", N, R, NoW, "degrees", "runway centre"},
    {P::WaypointAirportRunwayLongitude, "WaypointAirportRunwayLongitude", N, R, NoW, "degrees", "runway centre"},
    {P::WaypointAirportRunwayElevation, "WaypointAirportRunwayElevation", N, R, NoW, "metres", "the airport's elevation"},
    {P::WaypointAirportRunwayDirection, "WaypointAirportRunwayDirection", N, R, NoW, "degrees true", "heading of the first end named"},
    {P::WaypointAirportRunwayLength, "WaypointAirportRunwayLength", N, R, NoW, "metres", "threshold to threshold"},
    {P::WaypointAirportRunwayWidth, "WaypointAirportRunwayWidth", N, R, NoW, "metres", "runway width"},
    {P::WaypointAirportFrequenciesNumber, "WaypointAirportFrequenciesNumber", N, R, NoW, "count", "frequencies listed"},
    {P::WaypointAirportCurrentFrequency, "WaypointAirportCurrentFrequency", N, R, W, "index", "selects a frequency"},
    {P::WaypointAirportFrequencyType, "WaypointAirportFrequencyType", N, R, NoW, "1, 2 or 3",
     "1 communication, 2 landing aid, 3 CTAF of a field without a unicom"},
    {P::WaypointAirportFrequencyName, "WaypointAirportFrequencyName", T, R, NoW, "text",
     "ATIS, AWOS, UNICOM, CTAF, CLEARANCE, GROUND, TOWER, APPROACH, DEPARTURE; landing aids \"ILS 16L\" or \"LOC 34\""},
    {P::WaypointAirportFrequencyValue, "WaypointAirportFrequencyValue", N, R, NoW, "Hz", "frequency"},

    {P::WaypointVorICAO, "WaypointVorICAO", T, R, W, "ICAO key", "requests a VOR; answered after the GPS delay"},
    {P::WaypointVorIdent, "WaypointVorIdent", T, R, NoW, "ident", "empty until the request is answered"},
    {P::WaypointVorName, "WaypointVorName", T, R, NoW, "text", "station name"},
    {P::WaypointVorLatitude, "WaypointVorLatitude", N, R, NoW, "degrees", "north positive"},
    {P::WaypointVorLongitude, "WaypointVorLongitude", N, R, NoW, "degrees", "east positive"},
    {P::WaypointVorElevation, "WaypointVorElevation", N, R, NoW, "metres", "station elevation"},
    {P::WaypointVorFrequency, "WaypointVorFrequency", N, R, NoW, "Hz", "116.80 MHz reads 116800000"},

    {P::WaypointNdbICAO, "WaypointNdbICAO", T, R, W, "ICAO key", "requests an NDB; answered after the GPS delay"},
    {P::WaypointNdbIdent, "WaypointNdbIdent", T, R, NoW, "ident", "empty until the request is answered"},
    {P::WaypointNdbName, "WaypointNdbName", T, R, NoW, "text", "station name"},
    {P::WaypointNdbLatitude, "WaypointNdbLatitude", N, R, NoW, "degrees", "north positive"},
    {P::WaypointNdbLongitude, "WaypointNdbLongitude", N, R, NoW, "degrees", "east positive"},
    {P::WaypointNdbElevation, "WaypointNdbElevation", N, R, NoW, "metres", "station elevation"},
    {P::WaypointNdbFrequency, "WaypointNdbFrequency", N, R, NoW, "Hz", "362 kHz reads 362000"},

    {P::FacilityICAO, "FacilityICAO", T, R, W, "ICAO key", "requests a facility of any type; answered after the GPS delay"},
    {P::FacilityIdent, "FacilityIdent", T, R, NoW, "ident", "empty until the request is answered"},
    {P::FacilityName, "FacilityName", T, R, NoW, "text", "facility name (a fix: its ident)"},
    {P::FacilityLatitude, "FacilityLatitude", N, R, NoW, "degrees", "north positive"},
    {P::FacilityLongitude, "FacilityLongitude", N, R, NoW, "degrees", "east positive"},

    {P::FlightPlanIsActiveFlightPlan, "FlightPlanIsActiveFlightPlan", N, R, NoW, "0 or 1", "1 while the plan has waypoints"},
    {P::FlightPlanWaypointsNumber, "FlightPlanWaypointsNumber", N, R, NoW, "count", "waypoints in the plan"},
    {P::FlightPlanActiveWaypoint, "FlightPlanActiveWaypoint", N, R, W, "index",
     "the waypoint flown to; a write outside the plan is ignored"},
    {P::FlightPlanIsActiveWaypointLocked, "FlightPlanIsActiveWaypointLocked", N, R, W, "0 or 1", "kept and read back"},
    {P::FlightPlanCruisingAltitude, "FlightPlanCruisingAltitude", N, R, W, "metres", "cruising altitude"},
    {P::FlightPlanDescription, "FlightPlanDescription", T, R, W, "text", "the plan's description (the FMC keeps runways in it)"},
    {P::FlightPlanTitle, "FlightPlanTitle", T, R, W, "text", "the plan's title"},
    {P::FlightPlanWaypointIndex, "FlightPlanWaypointIndex", N, R, W, "index", "selects the waypoint the properties below describe"},
    {P::FlightPlanWaypointIdent, "FlightPlanWaypointIdent", T, R, NoW, "ident", "ident or name"},
    {P::FlightPlanWaypointICAO, "FlightPlanWaypointICAO", T, R, NoW, "ICAO key", "empty for a user waypoint"},
    {P::FlightPlanWaypointType, "FlightPlanWaypointType", N, R, NoW, "1 to 5", "1 airport, 2 intersection, 3 VOR, 4 NDB, 5 user"},
    {P::FlightPlanWaypointLatitude, "FlightPlanWaypointLatitude", N, R, NoW, "degrees", "north positive"},
    {P::FlightPlanWaypointLongitude, "FlightPlanWaypointLongitude", N, R, NoW, "degrees", "east positive"},
    {P::FlightPlanWaypointAltitude, "FlightPlanWaypointAltitude", N, R, NoW, "metres", "airports: elevation; others: as loaded"},
    {P::FlightPlanWaypointAirwayIdent, "FlightPlanWaypointAirwayIdent", T, R, NoW, "text", "airway of the leg into the waypoint"},
    {P::FlightPlanWaypointDistance, "FlightPlanWaypointDistance", N, R, NoW, "metres", "length of the leg into the waypoint; 0 for the first"},
    {P::FlightPlanWaypointMagneticHeading, "FlightPlanWaypointMagneticHeading", N, R, NoW, "degrees magnetic",
     "course of the leg into the waypoint, with the variation where the leg starts; 0 for the first"},
    {P::FlightPlanWaypointRemainingDistance, "FlightPlanWaypointRemainingDistance", N, R, NoW, "metres",
     "from the aircraft through the active waypoint to this one; 0 once passed"},
    {P::FlightPlanWaypointRemainingTotalDistance, "FlightPlanWaypointRemainingTotalDistance", N, R, NoW, "metres",
     "from the aircraft through the active waypoint to the destination"},

    {P::FlightPlanNewWaypointICAO, "FlightPlanNewWaypointICAO", T, R, W, "ICAO key", "the next waypoint to add is this facility"},
    {P::FlightPlanNewWaypointIdent, "FlightPlanNewWaypointIdent", T, R, W, "text", "the next waypoint to add is a user waypoint of this name"},
    {P::FlightPlanNewWaypointLatitude, "FlightPlanNewWaypointLatitude", N, R, W, "degrees", "position of that user waypoint"},
    {P::FlightPlanNewWaypointLongitude, "FlightPlanNewWaypointLongitude", N, R, W, "degrees", "position of that user waypoint"},
    {P::FlightPlanAddWaypoint, "FlightPlanAddWaypoint", N, NoR, W, "index",
     "inserts the new waypoint (the one described last: by key or by position) before this index; past the end appends"},
    {P::FlightPlanDeleteWaypoint, "FlightPlanDeleteWaypoint", N, NoR, W, "index", "removes the waypoint"},
    {P::FlightPlanDirectToDestination, "FlightPlanDirectToDestination", N, NoR, W, "non-zero",
     "replaces the plan with present position to the FlightPlanNewWaypointICAO facility"},
}};

}  // namespace

std::span<const PropertyInfo> AllProperties() { return kProperties; }

const PropertyInfo* FindProperty(std::string_view name) {
  // The FMC asks for ids by name on every read, so names are hashed once.
  static const std::unordered_map<std::string_view, const PropertyInfo*> byName = [] {
    std::unordered_map<std::string_view, const PropertyInfo*> map;
    for (const PropertyInfo& info : kProperties) map.emplace(info.name, &info);
    return map;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const PropertyInfo* PropertyById(int32_t id) {
  if (id < 1 || id >= int32_t(Property::kCount)) return nullptr;
  return &kProperties[size_t(id) - 1];
}

}  // namespace gps
