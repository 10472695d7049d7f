// fix.dat: named intersections, 600 and 1100+ layouts.
#pragma once

#include <string_view>

#include "sim/navdata/datafile.h"
#include "sim/navdata/diagnostics.h"
#include "sim/navdata/navdatabase.h"

namespace navdata {

// Adds the fixes of one fix.dat text; returns how many were added.
size_t ParseFixText(std::string_view text, std::string_view path, NavDatabase& database, Diagnostics& diagnostics);

// The same for a text handed over in pieces (a file as it is read).
size_t ParseFixRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed);

}  // namespace navdata
