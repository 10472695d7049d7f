// The FMC's copy of the GPS flight plan, and the watches on its first and
// last waypoint that fetch the origin and destination airports.
#include <cmath>
#include <optional>
#include <string>

#include "common/units.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/flightplandescription.h"
#include "fmc/core/fmc.h"

namespace fmc {
namespace {

// The runway a KSTRN description names for one end of the plan; empty
// when it names none.
std::string RunwayFromDescription(const GpsLink& gps, DescriptionToken which) {
  const std::optional<std::string_view> description = gps.Text(GpsProperty::FlightPlanDescription);
  if (!description) return {};
  const std::optional<std::string> token = DescriptionTokenText(*description, which);
  if (!token) return {};
  const bool departure = which == DescriptionToken::Departure;
  DebugLog(departure ? "Token 1: %s" : "Token 2: %s", token->c_str());
  const size_t slash = token->find('/');
  DebugLog(departure ? "Dep Rwy: %s" : "Arr Rwy: %s", slash == std::string::npos ? "None" : token->c_str() + slash);
  return RunwayOfToken(*token);
}

// The watches keep the ident cut to their field; comparing it cut as well
// keeps a long ident from firing the watch at every refresh.
template <size_t N>
bool IsRequested(const char* ident, const char (&requested)[N]) {
  return std::string_view(ident).substr(0, N - 1) == TextOf(requested);
}

}  // namespace

void FMC::RefreshFlightPlan() {
  if (!gpsLink) return;
  const GpsLink& gps = *gpsLink;
  const double count = gps.Number(GpsProperty::FlightPlanWaypointsNumber);
  waypointCount = count > 0.0 ? static_cast<uint32_t>(count) : 0;
  flightPlanActive = gps.Number(GpsProperty::FlightPlanIsActiveFlightPlan) != 0.0 && waypointCount > 0;
  if (!flightPlanActive) {
    ClearRunwayVariables();
    // The next plan is looked at afresh, even with the same airports: its
    // description may choose other runways, and the variables were cleared.
    requestedDeparture[0] = '\0';
    requestedArrival[0] = '\0';
    loadedPlanDescription.clear();
    return;
  }
  // Grows only; every record is filled again below.
  if (waypointCount > waypointCapacity) {
    flightPlan.assign(waypointCount, FlightPlanWaypoint{});
    waypointCapacity = waypointCount;
  }

  const double cruiseFt = gps.Number(GpsProperty::FlightPlanCruisingAltitude) * common::FeetPerMetre;
  const std::string_view description = gps.Text(GpsProperty::FlightPlanDescription).value_or(std::string_view());
  if (description != loadedPlanDescription) {
    loadedPlanDescription = description;
    // The watches look at both ends again even when the idents stay: the
    // description may name other runways.
    requestedDeparture[0] = '\0';
    requestedArrival[0] = '\0';
  }
  // A plan's own altitude to the nearest 100 ft; the one typed as typed.
  if (cruiseFt > 0.0 && !SameCruiseAltitude(cruiseFt, cruiseAltitude)) {
    cruiseAltitude = static_cast<int32_t>(std::floor(cruiseFt / 100.0 + 0.5) * 100.0);
  }

  const uint32_t active = static_cast<uint32_t>(std::max(0.0, gps.Number(GpsProperty::FlightPlanActiveWaypoint)));
  for (uint32_t i = 0; i < waypointCount; ++i) {
    gps.SetNumber(GpsProperty::FlightPlanWaypointIndex, i);
    FlightPlanWaypoint& waypoint = flightPlan[i];
    waypoint.latitude = gps.Number(GpsProperty::FlightPlanWaypointLatitude);
    waypoint.longitude = gps.Number(GpsProperty::FlightPlanWaypointLongitude);
    waypoint.altitude = gps.Number(GpsProperty::FlightPlanWaypointAltitude) * common::FeetPerMetre;
    CopyText(waypoint.icao, gps.Text(GpsProperty::FlightPlanWaypointICAO).value_or(std::string_view()));
    CopyText(waypoint.ident, gps.Text(GpsProperty::FlightPlanWaypointIdent).value_or(std::string_view()));
    waypoint.type = static_cast<int32_t>(gps.Number(GpsProperty::FlightPlanWaypointType));
    if (i == active) {
      distanceToActive =
          static_cast<float>(gps.Number(GpsProperty::FlightPlanWaypointRemainingDistance) / common::MetresPerNm);
    }
    if (i > 0) {
      // The GPS reports each leg where it ends; the mirror keeps it where it starts.
      FlightPlanWaypoint& previous = flightPlan[i - 1];
      previous.legCourse = static_cast<float>(gps.Number(GpsProperty::FlightPlanWaypointMagneticHeading));
      previous.legDistance =
          static_cast<float>(gps.Number(GpsProperty::FlightPlanWaypointDistance) / common::MetresPerNm);
      CopyText(waypoint.airway, gps.Text(GpsProperty::FlightPlanWaypointAirwayIdent).value_or(std::string_view()));
    } else {
      waypoint.airway[0] = '\0';
    }
  }
  distanceRemaining =
      static_cast<float>(gps.Number(GpsProperty::FlightPlanWaypointRemainingTotalDistance) / common::MetresPerNm);

  WatchOrigin();
  WatchDestination();
}

uint32_t FMC::ActiveWaypointIndex() const {
  if (!gpsLink) return 0;
  const double active = gpsLink->Number(GpsProperty::FlightPlanActiveWaypoint);
  return active > 0.0 ? static_cast<uint32_t>(active) : 0;
}

void FMC::WatchOrigin() {
  const FlightPlanWaypoint& origin = flightPlan[0];
  if (IsRequested(origin.ident, requestedDeparture) || activity != ActivityIdle) return;
  DebugLog("Must request information for departure '%s'", origin.ident);
  CopyText(requestedDeparture, TextOf(origin.ident));
  // A runway of the previous origin is no runway of this one; the check step
  // publishes the new one when the description names it.
  PublishDepartureRunway(RunwayEnd{});
  departureRunway[0] = '\0';
  lookUpArrivalAfterDeparture = false;
  // A plan may start elsewhere (at the point a direct-to made); nothing
  // is asked that the GPS would never answer.
  if (!IsAirportWaypoint(origin)) return;
  gpsLink->RequestAirport(TextOf(requestedDeparture));
  activity = ActivityFromAirportCheck;
  CopyText(departureRunway, RunwayFromDescription(*gpsLink, DescriptionToken::Departure));
}

void FMC::WatchDestination() {
  const FlightPlanWaypoint& destination = flightPlan[waypointCount - 1];
  if (IsRequested(destination.ident, requestedArrival) || activity != ActivityIdle) return;
  DebugLog("Must request information for arrival '%s'", destination.ident);
  CopyText(requestedArrival, TextOf(destination.ident));
  // The old destination's runway and ILS go; the details step picks the
  // runway the description names, if any.
  SelectArrivalRunway(RunwayEnd{});
  // A plan whose destination was deleted ends at a navaid or a fix.
  if (!IsAirportWaypoint(destination)) return;
  CopyText(arrivalRunway, RunwayFromDescription(*gpsLink, DescriptionToken::Arrival));
  gpsLink->RequestAirport(TextOf(requestedArrival));
  activity = ActivityToAirportDetails;
}

}  // namespace fmc
