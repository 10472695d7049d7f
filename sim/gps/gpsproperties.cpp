/*
 * Builds a constant table describing every GPS property in the shared id order, and looks rows up
 * by name or by id. Row takes each name from common::GpsPropertyName, so the table never spells a
 * name on its own. The kind, readable and writable columns are what the service checks before any
 * get or set; the unit and meaning texts are for readers. The table has Count - 1 rows because ids
 * start at 1, and a compile-time check ties row i to id i + 1, which lets PropertyById index the
 * array directly.
 */
#include "sim/gps/gpsproperties.h"

#include <array>
#include <unordered_map>

namespace gps {

namespace {

using P = Property;
// N and T fill the kind column of each row: whether the property is read and written as a double
// or as a C string.
constexpr ValueKind N = ValueKind::Number;
constexpr ValueKind T = ValueKind::Text;
// R and W are both true, so what a flag means comes only from its position in Row: the third
// argument is readable, the fourth writable. NoR and NoW spell false, e.g. FlightPlanAddWaypoint
// with NoR, W can be written but a read of it fails.
constexpr bool R = true, W = true, NoR = false, NoW = false;

// Each row takes its name from the shared list, so the GPS serves exactly
// the names the FMC asks for.
constexpr PropertyInfo Row(P id, ValueKind kind, bool readable, bool writable, std::string_view unit,
                           std::string_view meaning) {
  // Row adds only the name looked up from the id; being constexpr, it lets the whole array below
  // be built at compile time, so no table code runs at startup.
  return {id, common::GpsPropertyName(id), kind, readable, writable, unit, meaning};
}

// Ordered as the list; a test checks the ids line up with the positions.
constexpr std::array<PropertyInfo, size_t(P::Count) - 1> Properties = {{
    Row(P::IcaoSearchStartCursor, T, NoR, W, "type letters",
        "starts a search over the facility types named (A airports, V VORs, N NDBs, W fixes; none known: all) and "
        "clears the entry"),
    Row(P::IcaoSearchEnterChar, T, NoR, W, "text",
        "appends to the entry and searches: every facility whose ident equals the entry, else the one whose ident "
        "follows it"),
    Row(P::IcaoSearchMatchedIcaosNumber, N, R, NoW, "count", "number of matches"),
    Row(P::IcaoSearchMatchedIcao, N, R, W, "index", "selects a match"),
    Row(P::IcaoSearchCurrentIcao, T, R, NoW, "ICAO key", "key of the selected match"),
    Row(P::IcaoSearchCurrentIdent, T, R, NoW, "ident", "ident of the selected match"),

    Row(P::WaypointAirportICAO, T, R, W, "ICAO key",
        "requests an airport (\"A\" + six blanks + ident); answered after the GPS delay, never for an unknown key"),
    Row(P::WaypointAirportIdent, T, R, NoW, "ident", "empty until the request is answered"),
    Row(P::WaypointAirportName, T, R, NoW, "text", "airport name"),
    Row(P::WaypointAirportLatitude, N, R, NoW, "degrees", "north positive"),
    Row(P::WaypointAirportLongitude, N, R, NoW, "degrees", "east positive"),
    Row(P::WaypointAirportElevation, N, R, NoW, "metres", "airport elevation"),
    Row(P::WaypointAirportRunwaysNumber, N, R, NoW, "count", "runways (each with two ends; helipads one)"),
    Row(P::WaypointAirportCurrentRunway, N, R, W, "index", "selects a runway"),
    Row(P::WaypointAirportRunwayDesignation, T, R, NoW, "text", "\"16L-34R\"; a helipad \"H1\""),
    Row(P::WaypointAirportRunwayLatitude, N, R, NoW, "degrees", "runway centre"),
    Row(P::WaypointAirportRunwayLongitude, N, R, NoW, "degrees", "runway centre"),
    Row(P::WaypointAirportRunwayElevation, N, R, NoW, "metres", "the airport's elevation"),
    Row(P::WaypointAirportRunwayDirection, N, R, NoW, "degrees true", "heading of the first end named"),
    Row(P::WaypointAirportRunwayLength, N, R, NoW, "metres", "threshold to threshold"),
    Row(P::WaypointAirportRunwayWidth, N, R, NoW, "metres", "runway width"),
    Row(P::WaypointAirportFrequenciesNumber, N, R, NoW, "count", "frequencies listed"),
    Row(P::WaypointAirportCurrentFrequency, N, R, W, "index", "selects a frequency"),
    Row(P::WaypointAirportFrequencyType, N, R, NoW, "1, 2 or 3",
        "1 communication, 2 landing aid, 3 CTAF of a field without a unicom"),
    Row(P::WaypointAirportFrequencyName, T, R, NoW, "text",
        "ATIS, AWOS, UNICOM, CTAF, CLEARANCE, GROUND, TOWER, APPROACH, DEPARTURE; landing aids \"ILS 16L\" or \"LOC "
        "34\""),
    Row(P::WaypointAirportFrequencyValue, N, R, NoW, "Hz", "frequency"),

    Row(P::WaypointVorICAO, T, R, W, "ICAO key", "requests a VOR; answered after the GPS delay"),
    Row(P::WaypointVorIdent, T, R, NoW, "ident", "empty until the request is answered"),
    Row(P::WaypointVorName, T, R, NoW, "text", "station name"),
    Row(P::WaypointVorLatitude, N, R, NoW, "degrees", "north positive"),
    Row(P::WaypointVorLongitude, N, R, NoW, "degrees", "east positive"),
    Row(P::WaypointVorElevation, N, R, NoW, "metres", "station elevation"),
    Row(P::WaypointVorFrequency, N, R, NoW, "Hz", "116.80 MHz reads 116800000"),

    Row(P::WaypointNdbICAO, T, R, W, "ICAO key", "requests an NDB; answered after the GPS delay"),
    Row(P::WaypointNdbIdent, T, R, NoW, "ident", "empty until the request is answered"),
    Row(P::WaypointNdbName, T, R, NoW, "text", "station name"),
    Row(P::WaypointNdbLatitude, N, R, NoW, "degrees", "north positive"),
    Row(P::WaypointNdbLongitude, N, R, NoW, "degrees", "east positive"),
    Row(P::WaypointNdbElevation, N, R, NoW, "metres", "station elevation"),
    Row(P::WaypointNdbFrequency, N, R, NoW, "Hz", "362 kHz reads 362000"),

    Row(P::FacilityICAO, T, R, W, "ICAO key", "requests a facility of any type; answered after the GPS delay"),
    Row(P::FacilityIdent, T, R, NoW, "ident", "empty until the request is answered"),
    Row(P::FacilityName, T, R, NoW, "text", "facility name (a fix: its ident)"),
    Row(P::FacilityLatitude, N, R, NoW, "degrees", "north positive"),
    Row(P::FacilityLongitude, N, R, NoW, "degrees", "east positive"),

    Row(P::FlightPlanIsActiveFlightPlan, N, R, NoW, "0 or 1", "1 while the plan has waypoints"),
    Row(P::FlightPlanWaypointsNumber, N, R, NoW, "count", "waypoints in the plan"),
    Row(P::FlightPlanActiveWaypoint, N, R, W, "index", "the waypoint flown to; a write outside the plan is ignored"),
    Row(P::FlightPlanIsActiveWaypointLocked, N, R, W, "0 or 1", "kept and read back"),
    Row(P::FlightPlanCruisingAltitude, N, R, W, "metres", "cruising altitude"),
    Row(P::FlightPlanDescription, T, R, W, "text", "the plan's description (the FMC keeps runways in it)"),
    Row(P::FlightPlanTitle, T, R, W, "text", "the plan's title"),
    Row(P::FlightPlanWaypointIndex, N, R, W, "index", "selects the waypoint the properties below describe"),
    Row(P::FlightPlanWaypointIdent, T, R, NoW, "ident", "ident or name"),
    Row(P::FlightPlanWaypointICAO, T, R, NoW, "ICAO key", "empty for a user waypoint"),
    Row(P::FlightPlanWaypointType, N, R, NoW, "1 to 5", "1 airport, 2 intersection, 3 VOR, 4 NDB, 5 user"),
    Row(P::FlightPlanWaypointLatitude, N, R, NoW, "degrees", "north positive"),
    Row(P::FlightPlanWaypointLongitude, N, R, NoW, "degrees", "east positive"),
    Row(P::FlightPlanWaypointAltitude, N, R, NoW, "metres", "airports: elevation; others: as loaded"),
    Row(P::FlightPlanWaypointAirwayIdent, T, R, NoW, "text", "airway of the leg into the waypoint"),
    Row(P::FlightPlanWaypointDistance, N, R, NoW, "metres", "length of the leg into the waypoint; 0 for the first"),
    Row(P::FlightPlanWaypointMagneticHeading, N, R, NoW, "degrees magnetic",
        "course of the leg into the waypoint, with the variation where the leg starts; 0 for the first"),
    Row(P::FlightPlanWaypointRemainingDistance, N, R, NoW, "metres",
        "from the aircraft through the active waypoint to this one; 0 once passed"),
    Row(P::FlightPlanWaypointRemainingTotalDistance, N, R, NoW, "metres",
        "from the aircraft through the active waypoint to the destination"),

    Row(P::FlightPlanNewWaypointICAO, T, R, W, "ICAO key", "the next waypoint to add is this facility"),
    Row(P::FlightPlanNewWaypointIdent, T, R, W, "text", "the next waypoint to add is a user waypoint of this name"),
    Row(P::FlightPlanNewWaypointLatitude, N, R, W, "degrees", "position of that user waypoint"),
    Row(P::FlightPlanNewWaypointLongitude, N, R, W, "degrees", "position of that user waypoint"),
    Row(P::FlightPlanAddWaypoint, N, NoR, W, "index",
        "inserts the new waypoint (the one described last: by key or by position) before this index; past the end "
        "appends"),
    Row(P::FlightPlanDeleteWaypoint, N, NoR, W, "index", "removes the waypoint"),
    Row(P::FlightPlanDirectToDestination, N, NoR, W, "non-zero",
        "replaces the plan with present position to the FlightPlanNewWaypointICAO facility"),
}};

// Row i must carry id i + 1, e.g. row 0 holds id 1 and row 4 holds id 5; a row added, dropped or
// moved out of order makes this false.
constexpr bool IdsFollowPositions() {
  for (size_t i = 0; i < Properties.size(); ++i) {
    if (size_t(Properties[i].id) != i + 1) return false;
  }
  return true;
}
// Failing here stops the build, so a table out of step with the id list never runs; PropertyById
// and the Count - 1 array size both depend on it.
static_assert(IdsFollowPositions(), "one row per property, in the list's order");

}  // namespace

// The span views the constant array, so it stays valid for the whole run; the gps console command
// reports its size.
std::span<const PropertyInfo> AllProperties() { return Properties; }

const PropertyInfo* FindProperty(std::string_view name) {
  // The FMC asks for ids by name on every read, so names are hashed once.
  static const std::unordered_map<std::string_view, const PropertyInfo*> byName = [] {
    // The keys are string_views into the table's own names, which live as long as the program, so
    // the map holds no copies; emplace keeps the first row if two names were ever equal.
    std::unordered_map<std::string_view, const PropertyInfo*> map;
    for (const PropertyInfo& info : Properties) map.emplace(info.name, &info);
    return map;
  }();
  // A name outside the table gives null, which the shims report as 0, with id set to 0.
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const PropertyInfo* PropertyById(int32_t id) {
  // Valid ids run from 1 to Count - 1; zero, negatives and Count itself give null, so the 0 a shim
  // writes after a failed name lookup never resolves to a row.
  if (id < 1 || id >= int32_t(Property::Count)) return nullptr;
  // Subtracting one maps id 1 to row 0, which the compile-time check above guarantees is the row
  // for that id.
  return &Properties[size_t(id) - 1];
}

}  // namespace gps
