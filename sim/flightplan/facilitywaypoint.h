// A flight plan waypoint for a facility of the navigation database: its
// ident, key, type and position; airports at their elevation.
#pragma once

#include "sim/flightplan/flightplan.h"
#include "sim/navdata/navdatabase.h"

namespace flightplan {

WaypointType WaypointTypeOf(navdata::FacilityKind kind);
Waypoint WaypointFromFacility(const navdata::NavDatabase& database, navdata::FacilityRef facility);

}  // namespace flightplan
