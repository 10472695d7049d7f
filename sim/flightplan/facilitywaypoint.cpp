/*
 * Turns a navigation database facility into a flight plan waypoint. It maps the facility kind onto
 * the GPS waypoint type numbers and reads the ident, key and position from the database.
 */
#include "sim/flightplan/facilitywaypoint.h"

#include "common/units.h"

namespace flightplan {

WaypointType WaypointTypeOf(navdata::FacilityKind kind) {
  switch (kind) {
    case navdata::FacilityKind::Airport: return WaypointType::Airport;
    case navdata::FacilityKind::Vor: return WaypointType::Vor;
    case navdata::FacilityKind::Ndb: return WaypointType::Ndb;
    case navdata::FacilityKind::Fix: return WaypointType::Intersection;
  }
  // A kind outside the four cases falls back to Intersection.
  return WaypointType::Intersection;
}

Waypoint WaypointFromFacility(const navdata::NavDatabase& database, navdata::FacilityRef facility) {
  Waypoint waypoint;
  waypoint.ident = std::string(database.IdentOf(facility));
  waypoint.icaoKey = database.IcaoKey(facility);
  waypoint.type = WaypointTypeOf(facility.kind);
  waypoint.position = database.PositionOf(facility);
  // Only airports get a height, their elevation converted from feet; every other waypoint stays at
  // 0 m.
  if (facility.kind == navdata::FacilityKind::Airport) {
    waypoint.altitudeM = common::FeetToMetres(database.airports()[facility.index].elevationFt);
  }
  return waypoint;
}

}  // namespace flightplan
