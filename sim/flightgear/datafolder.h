// Where FlightGear keeps its data (FG_ROOT): its airports and navaids are
// the navigation data the bridged simulator loads, so both sides know the
// same idents, frequencies and positions.
#pragma once

#include <string>

namespace flightgear {

// $FG_ROOT when set, else the first of the folders Linux packages install
// to that holds Airports/apt.dat.gz; empty when none does.
std::string FlightGearDataFolder();

}  // namespace flightgear
