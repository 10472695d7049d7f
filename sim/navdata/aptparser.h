// apt.dat: airports with their runways and frequencies.
#pragma once

#include <string_view>

#include "sim/navdata/datafile.h"
#include "sim/navdata/diagnostics.h"
#include "sim/navdata/navdatabase.h"

namespace navdata {

// Adds the airports of one apt.dat text to the database. Bad rows are
// reported as path:line and skipped; returns the number of airports added.
size_t ParseAptText(std::string_view text, std::string_view path, NavDatabase& database, Diagnostics& diagnostics);

// The same for a text handed over in pieces (a file as it is read).
size_t ParseAptRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed);

}  // namespace navdata
