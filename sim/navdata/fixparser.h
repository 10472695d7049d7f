// fix.dat: named intersections, 600 and 1100+ layouts.
#pragma once

#include <string_view>

#include "sim/navdata/diagnostics.h"
#include "sim/navdata/navdatabase.h"

namespace navdata {

// Adds the fixes of one fix.dat text; returns how many were added.
size_t ParseFixText(std::string_view text, std::string_view path, NavDatabase& database,
                    Diagnostics& diagnostics);

}  // namespace navdata
