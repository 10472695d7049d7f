// Every property the GPS service "fs9gps" serves, by name. The table in
// gpsproperties.cpp is the one list (README.md beside it shows it to
// readers): name, number or text, unit, read/write, meaning.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gps {

enum class Property : int32_t {
  kNone = 0,
  // ICAO search
  IcaoSearchStartCursor,
  IcaoSearchEnterChar,
  IcaoSearchMatchedIcaosNumber,
  IcaoSearchMatchedIcao,
  IcaoSearchCurrentIcao,
  IcaoSearchCurrentIdent,
  // Airport facility
  WaypointAirportICAO,
  WaypointAirportIdent,
  WaypointAirportName,
  WaypointAirportLatitude,
  WaypointAirportLongitude,
  WaypointAirportElevation,
  WaypointAirportRunwaysNumber,
  WaypointAirportCurrentRunway,
  WaypointAirportRunwayDesignation,
  WaypointAirportRunwayLatitude,
  WaypointAirportRunwayLongitude,
  WaypointAirportRunwayElevation,
  WaypointAirportRunwayDirection,
  WaypointAirportRunwayLength,
  WaypointAirportRunwayWidth,
  WaypointAirportFrequenciesNumber,
  WaypointAirportCurrentFrequency,
  WaypointAirportFrequencyType,
  WaypointAirportFrequencyName,
  WaypointAirportFrequencyValue,
  // VOR facility
  WaypointVorICAO,
  WaypointVorIdent,
  WaypointVorName,
  WaypointVorLatitude,
  WaypointVorLongitude,
  WaypointVorElevation,
  WaypointVorFrequency,
  // NDB facility
  WaypointNdbICAO,
  WaypointNdbIdent,
  WaypointNdbName,
  WaypointNdbLatitude,
  WaypointNdbLongitude,
  WaypointNdbElevation,
  WaypointNdbFrequency,
  // Any facility
  FacilityICAO,
  FacilityIdent,
  FacilityName,
  FacilityLatitude,
  FacilityLongitude,
  // Flight plan
  FlightPlanIsActiveFlightPlan,
  FlightPlanWaypointsNumber,
  FlightPlanActiveWaypoint,
  FlightPlanIsActiveWaypointLocked,
  FlightPlanCruisingAltitude,
  FlightPlanDescription,
  FlightPlanTitle,
  FlightPlanWaypointIndex,
  FlightPlanWaypointIdent,
  FlightPlanWaypointICAO,
  FlightPlanWaypointType,
  FlightPlanWaypointLatitude,
  FlightPlanWaypointLongitude,
  FlightPlanWaypointAltitude,
  FlightPlanWaypointAirwayIdent,
  FlightPlanWaypointDistance,
  FlightPlanWaypointMagneticHeading,
  FlightPlanWaypointRemainingDistance,
  FlightPlanWaypointRemainingTotalDistance,
  // Flight plan editing
  FlightPlanNewWaypointICAO,
  FlightPlanNewWaypointIdent,
  FlightPlanNewWaypointLatitude,
  FlightPlanNewWaypointLongitude,
  FlightPlanAddWaypoint,
  FlightPlanDeleteWaypoint,
  FlightPlanDirectToDestination,
  kCount
};

enum class ValueKind : uint8_t { Number, Text };

struct PropertyInfo {
  Property id;
  std::string_view name;
  ValueKind kind;
  bool readable;
  bool writable;
  std::string_view unit;
  std::string_view meaning;
};

std::span<const PropertyInfo> AllProperties();
// Null for a name the GPS does not serve. Names compare exactly.
const PropertyInfo* FindProperty(std::string_view name);
const PropertyInfo* PropertyById(int32_t id);

}  // namespace gps
