// Flight plan files (.pln, the simulator's "AceXML" document): reading the
// files the FMC's export and common planners write, and writing the same
// layout the FMC's export writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "sim/flightplan/flightplan.h"
#include "sim/navdata/navdatabase.h"

namespace flightplan {

struct LoadedPlan {
  std::vector<Waypoint> waypoints;
  double cruisingAltitudeM = 0.0;
  std::string title;
  std::string description;
  // Waypoints the database does not hold, kept at the file's position,
  // each with why: "GHOST (no intersection GHOST in the data)".
  std::vector<std::string> notFound;
};

// How far a waypoint whose region the data cannot confirm may lie from the
// facility it is matched to.
inline constexpr double RegionlessMatchNm = 50.0;

// Waypoints are matched against the database by type and ident: in the
// file's region when the data has that region (the nearest of several to
// the file's position), else the nearest within RegionlessMatchNm of the
// file's position (data without regions, or regions that differ). What is
// not matched stays where the file puts it. What cannot be read is a problem
// naming the element's line.
common::Parsed<LoadedPlan> ParsePln(std::string_view text, const navdata::NavDatabase& database);

// Replaces the plan with the file's and says in one line what was loaded;
// on any problem the plan is kept, and the problem says so.
common::Parsed<std::string> LoadPlnFile(const std::string& path, const navdata::NavDatabase& database,
                                        FlightPlan& plan);

// The file text, CR LF line ends, exactly as the FMC's export lays it out.
std::string WritePln(const FlightPlan& plan);
// Written to a temporary file and renamed over the target.
bool SavePlnFile(const std::string& path, const FlightPlan& plan, std::string& error);

// The file a name stands for: the path as given when it exists, else a
// bare name in each of the folders in turn (".pln" added when missing).
// Null when none has it; `looked` then lists the places tried.
std::optional<std::string> ResolvePlnPath(const std::string& name, const std::vector<std::string>& folders,
                                          std::string& looked);

// Where `flightplan save NAME` writes: a bare name into the flights
// folder with ".pln" added when missing; a path (with a '/') as given.
std::string SavePlnPath(const std::string& name, const std::string& flightsFolder);

// "Airport", "VOR", "NDB" or "Intersection", from an ICAO key's type letter.
const char* WaypointTypeText(std::string_view icaoKey);

}  // namespace flightplan
