// Changes of the route, all made in the GPS flight plan: waypoints typed as
// idents, latitude/longitude or place/bearing/distance, deletion, the two
// direct-to operations and the two-airport route. The mirror shows them
// after its next refresh.
#include <cmath>
#include <string>
#include <vector>

#include "fmc/core/debuglog.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/simvars.h"

namespace fmc {
namespace {

// Shared by every FMC of the module; never reset, never checked against
// the names already in the plan.
uint32_t generatedNameCounter = 1;

// Produces WPT-01, WPT-02 and so on from the shared counter, with at least two digits. Past 99 the
// number widens, as in WPT-100, and the 24-byte buffer holds any 32-bit count.
std::string NextGeneratedWaypointName() {
  char name[24];
  std::snprintf(name, sizeof name, "WPT-%02u", generatedNameCounter++);
  return name;
}

}  // namespace

// A line select key on the plan's waypoint at index. In delete mode it removes that waypoint. With
// an empty scratchpad it opens the waypoint's page. Otherwise it parses the scratchpad as an
// ident, a latitude/longitude pair or place/bearing/distance, and keeps index in insertIndex for
// the insertion that follows.
void FMC::EnterWaypointAt(uint32_t index) {
  if (!gpsLink) return;
  if (deleteMode) {
    gpsLink->SetNumber(GpsProperty::FlightPlanDeleteWaypoint, index);
    deleteMode = false;
    return;
  }
  if (IsScratchpadEmpty()) {
    ShowWaypointPage(index);
    return;
  }
  insertIndex = index;
  const std::vector<std::string> pieces = SplitEntry(scratchpad, entrySeparator);
  // Reset to -1 before any parsing, so a failed entry keeps no bearing from an earlier one.
  entryBearing = -1;
  if (pieces.empty()) {
    SetMessage("FORMAT ERROR");
    return;
  }
  // A single piece is looked up as an ident with the kind string "VNW" and tagged
  // RequestInsertWaypoint, and the insertion goes on from that answer.
  if (pieces.size() == 1) {
    LookUpIdent(pieces[0].c_str(), "VNW", RequestInsertWaypoint);
    return;
  }
  if (IsLatLonEntry(pieces[0], pieces[1])) {
    DebugLog("Lat/Long entered");
    EnterLatLon(pieces[0], pieces[1]);
    return;
  }
  DebugLog("Place/Bearing/Distance entered");
  // The bearing is a whole number 0..360 read from the start of the second piece. For example,
  // pieces SEA, 090 and 25 give bearing 90 and distance 25.
  const std::optional<int> bearing = ReadLeadingInt(pieces[1]);
  if (!bearing || *bearing < 0 || *bearing > 360) {
    SetMessage("FORMAT ERROR");
    return;
  }
  entryBearing = *bearing;
  // The bearing is stored before the piece count is checked, so a two-piece entry fails with
  // entryBearing already set.
  if (pieces.size() < 3) {
    SetMessage("FORMAT ERROR");
    return;
  }
  entryDistance = -1.0f;
  const std::optional<double> distance = ReadLeadingDouble(pieces[2]);
  if (!distance || *distance < 0.0) {
    SetMessage("FORMAT ERROR");
    return;
  }
  entryDistance = static_cast<float>(*distance);
  // The bearing and distance wait in entryBearing and entryDistance until the reference facility
  // has been looked up.
  LookUpIdent(pieces[0].c_str(), "VNW", RequestPlaceBearingDistance);
}

// A message already shown stops the entry without a new one, so a pilot
// who has not cleared an error does not insert by accident.
void FMC::EnterLatLon(const std::string& latitudePiece, const std::string& longitudePiece) {
  const std::optional<double> latitude = ReadLatitudePiece(latitudePiece);
  if (!latitude) {
    SetMessage("FORMAT ERROR");
    return;
  }
  if (HasMessage()) return;
  const std::optional<double> longitude = ReadLongitudePiece(longitudePiece);
  if (!longitude) {
    SetMessage("FORMAT ERROR");
    return;
  }
  DebugLog("Waypoint Pos = %.4f / %.4f", *latitude, *longitude);
  InsertLatLonWaypoint(*latitude, *longitude);
}

void FMC::InsertLatLonWaypoint(double latitudeDeg, double longitudeDeg) {
  InsertNamedWaypoint(NextGeneratedWaypointName(), latitudeDeg, longitudeDeg);
}

// The position and ident go into the GPS's new-waypoint properties before the add command at
// insertIndex. The active waypoint number is read before the add and written back after it.
void FMC::InsertNamedWaypoint(const std::string& name, double latitudeDeg, double longitudeDeg) {
  if (!gpsLink) return;
  const double active = gpsLink->Number(GpsProperty::FlightPlanActiveWaypoint);
  gpsLink->SetNumber(GpsProperty::FlightPlanNewWaypointLatitude, latitudeDeg);
  gpsLink->SetNumber(GpsProperty::FlightPlanNewWaypointLongitude, longitudeDeg);
  gpsLink->SetText(GpsProperty::FlightPlanNewWaypointIdent, name);
  gpsLink->SetNumber(GpsProperty::FlightPlanAddWaypoint, insertIndex);
  gpsLink->SetNumber(GpsProperty::FlightPlanActiveWaypoint, active);
  DebugLog("Inserted.");
  ClearScratchpad();
  currentPage = BasePage::FlightPlan;
}

// Inserts a facility by its ICAO key at the insertIndex set by the entry that started the lookup,
// writing the active number back as InsertNamedWaypoint does. The scratchpad is not cleared here.
void FMC::AddWaypointFromMultiple(const char* icao) {
  if (!gpsLink) return;
  DebugLog("Insertion of %s at index %u", icao, insertIndex);
  const double active = gpsLink->Number(GpsProperty::FlightPlanActiveWaypoint);
  gpsLink->SetText(GpsProperty::FlightPlanNewWaypointICAO, icao);
  gpsLink->SetNumber(GpsProperty::FlightPlanAddWaypoint, insertIndex);
  gpsLink->SetNumber(GpsProperty::FlightPlanActiveWaypoint, active);
  currentPage = BasePage::FlightPlan;
}

// Asks the GPS for the reference facility and sets the activity, so that the facility's answer is
// used as a place/bearing/distance reference with the stored bearing and distance.
void FMC::StartPlaceBearingDistance(const char* icao) {
  if (!gpsLink) return;
  DebugLog("Place/Bearing/Distance %d / %.1f from %s", entryBearing, entryDistance, icao);
  gpsLink->RequestFacility(icao);
  activity = ActivityPlaceBearingDistance;
}

void FMC::InsertPlaceBearingDistanceWaypoint(const NavaidRecord& facility, double latitudeDeg, double longitudeDeg) {
  // The typed bearing plus the magnetic variation gives the true course. For example, 090 with a
  // variation of 5 gives 95.
  const double trueCourseDeg = entryBearing + MagneticVariationDeg();
  const GeoPosition position = PlaceBearingDistance({latitudeDeg, longitudeDeg}, trueCourseDeg, entryDistance);
  DebugLog("Computed position: %.4f / %.4f", position.latitudeDeg, position.longitudeDeg);

  // SEA1, SEA2, ...: the first number no waypoint of the plan is named with.
  const std::string place(IcaoIdent(facility.icao));
  // With no active plan no name counts as taken, so place plus 1 is used. With SEA1 and SEA2 in
  // the plan, the loop stops at SEA3.
  const uint32_t count = flightPlanActive ? waypointCount : 0;
  std::string name;
  for (uint32_t n = 1;; ++n) {
    name = place + std::to_string(n);
    bool taken = false;
    for (uint32_t i = 0; i < count && !taken; ++i) taken = TextOf(flightPlan[i].ident) == name;
    if (!taken) break;
  }
  DebugLog("Final name : %s", name.c_str());
  InsertNamedWaypoint(name, position.latitudeDeg, position.longitudeDeg);
}

// The aircraft's present position as a waypoint at index, made active.
void FMC::InsertPresentPosition(uint32_t index) {
  const AircraftPosition aircraft = ReadAircraftPosition();
  gpsLink->SetNumber(GpsProperty::FlightPlanNewWaypointLatitude, aircraft.latitudeDeg);
  gpsLink->SetNumber(GpsProperty::FlightPlanNewWaypointLongitude, aircraft.longitudeDeg);
  gpsLink->SetText(GpsProperty::FlightPlanNewWaypointIdent, TextOf(directToName));
  gpsLink->SetNumber(GpsProperty::FlightPlanAddWaypoint, index);
  gpsLink->SetNumber(GpsProperty::FlightPlanActiveWaypoint, index);
}

void FMC::DirectToWaypoint(uint32_t index) {
  if (!gpsLink) return;
  const double activeNumber = gpsLink->Number(GpsProperty::FlightPlanActiveWaypoint);
  // A zero or negative active number counts as 0.
  const uint32_t active = activeNumber > 0.0 ? static_cast<uint32_t>(activeNumber) : 0;
  // Removing the waypoints from the active one up to the target moves the
  // target to the active index.
  if (index > active) DeleteWaypoints(active, index - active);
  // For example, with active 2 and target 5, three deletions at index 2 bring the target to 2. The
  // present position is then inserted at 2 and made active, and the target follows it at 3.
  InsertPresentPosition(active);
}

void FMC::DeleteWaypoints(uint32_t index, uint32_t count) {
  if (!gpsLink) return;
  // Deleting at the same index count times works because each deletion moves the next waypoint
  // into that index.
  for (uint32_t k = 0; k < count; ++k) gpsLink->SetNumber(GpsProperty::FlightPlanDeleteWaypoint, index);
}

// Direct to a typed ident: insertIndex becomes the active index, and the scratchpad is looked up
// tagged RequestDirectTo.
void FMC::DirectToEntry() {
  if (!gpsLink) return;
  const double active = gpsLink->Number(GpsProperty::FlightPlanActiveWaypoint);
  insertIndex = active > 0.0 ? static_cast<uint32_t>(active) : 0;
  LookUpIdent(scratchpad, "VNW", RequestDirectTo);
}

// Builds a two-airport route in a fixed order: direct to the arrival, add the departure at index
// 1, make index 2 active, then delete index 0. Each ICAO key is set just before the command that
// uses it.
void FMC::CreateRoute() {
  if (!gpsLink) return;
  gpsLink->SetText(GpsProperty::FlightPlanNewWaypointICAO, AirportIcaoKey(TextOf(arrivalAirport.ident)));
  gpsLink->SetNumber(GpsProperty::FlightPlanDirectToDestination, 1);
  gpsLink->SetText(GpsProperty::FlightPlanNewWaypointICAO, AirportIcaoKey(TextOf(departureAirport.ident)));
  gpsLink->SetNumber(GpsProperty::FlightPlanAddWaypoint, 1);
  gpsLink->SetNumber(GpsProperty::FlightPlanActiveWaypoint, 2);
  gpsLink->SetNumber(GpsProperty::FlightPlanDeleteWaypoint, 0);
  ClearScratchpad();
}

}  // namespace fmc
