// Which station a tuned receiver hears: the nearest one on its frequency
// whose reception range reaches the aircraft. NAV receivers hear VORs and
// localizers, ADF receivers NDBs.
#pragma once

#include <string>

#include "sim/core/aircraftstate.h"
#include "sim/navdata/navdatabase.h"

namespace aircraft {

// The ident heard on a frequency at the aircraft's position; empty when no
// station on it is in range.
std::string NavIdentHeard(const navdata::NavDatabase& database, double frequencyMHz, geo::LatLon at);
std::string AdfIdentHeard(const navdata::NavDatabase& database, double frequencyKHz, geo::LatLon at);

// Fills the four ident texts of the aircraft.
void UpdateRadioIdents(const navdata::NavDatabase& database, sim::AircraftState& aircraft);

}  // namespace aircraft
