// Loading a navigation database from a folder of X-Plane/FlightGear data
// files, or from texts in memory (for tests that bring their own rows).
//
// Folder layouts found: apt.dat, nav.dat / earth_nav.dat, fix.dat /
// earth_fix.dat at the top, in "Earth nav data/", or FlightGear's
// Airports/apt.dat.gz and Navaids/{nav,fix}.dat.gz; plus extra sets in
// NavData/{apt,nav,fix}/*.dat[.gz]. Each file may be gzip-compressed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "sim/navdata/diagnostics.h"
#include "sim/navdata/navdatabase.h"

namespace navdata {

struct LoadSummary {
  std::vector<std::string> files;
  size_t airports = 0, navaids = 0, fixes = 0;
  std::string Describe() const;  // "1234 airports, 56 navaids, 789 fixes from 3 files"
};

// What was loaded, or a problem when the folder holds no data file at all.
// Rows that cannot be read go to `diagnostics`; the database is finished.
common::Parsed<LoadSummary> LoadNavDataFolder(const std::string& folder, NavDatabase& database,
                                              Diagnostics& diagnostics);

// The three texts as the files would hold them (any may be empty).
LoadSummary LoadNavDataTexts(std::string_view aptText, std::string_view navText, std::string_view fixText,
                             NavDatabase& database, Diagnostics& diagnostics);

}  // namespace navdata
