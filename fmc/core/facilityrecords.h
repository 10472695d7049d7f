// What the GPS module tells about airports and navaids, as the FMC keeps it.
#pragma once

#include <cstdint>

namespace fmc {

constexpr int MaxRunwayEnds = 50;
constexpr int MaxAirportFrequencies = 50;
constexpr int MaxCandidates = 100;

struct RunwayEnd {
  char designation[16] = {};
  double latitude = 0.0;  // one position per runway, the same for both ends
  double longitude = 0.0;
  double elevation = 0.0;            // as the GPS gives it
  double direction = 0.0;            // magnetic degrees
  double length = 0.0;               // metres
  double width = 0.0;                // as the GPS gives it
  char landingAidName[8] = {};       // e.g. ILS
  double landingAidFrequency = 0.0;  // MHz, 0 if none
};

struct AirportFrequency {
  char name[24] = {};  // upper case
  double value = 0.0;  // MHz
};

struct AirportRecord {
  char ident[16] = {};
  double latitude = 0.0;
  double longitude = 0.0;
  double elevation = 0.0;
  uint32_t runwayCount = 0;
  RunwayEnd runways[MaxRunwayEnds];
  uint32_t frequencyCount = 0;
  AirportFrequency frequencies[MaxAirportFrequencies];
  uint8_t valid = 0;  // 1 once filled from the GPS
};

struct NavaidRecord {
  char icao[16] = {};  // the requested key
  double latitude = 0.0;
  double longitude = 0.0;
  double elevation = 0.0;
  double frequency = 0.0;  // MHz for a VOR, kHz for an NDB, 0 otherwise
  uint8_t valid = 0;       // 1 once a VOR or NDB request completed
};

// One of several facilities that share an ident.
struct Candidate {
  char icao[16] = {};
  float distance = 0.0f;  // nautical miles from the aircraft
  double latitude = 0.0;
  double longitude = 0.0;
  double elevation = 0.0;
  double frequency = 0.0;
};

}  // namespace fmc
