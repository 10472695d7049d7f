// The navigation database's records. Navaids and fixes are many (a world
// set has a quarter of a million), so they keep their idents inline; the
// fewer airports keep ordinary strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/geo/greatcircle.h"

namespace navdata {

// An ident of at most 7 characters, zero-filled so that idents compare as
// plain byte arrays.
struct Ident {
  static constexpr size_t MaxLength = 7;
  std::array<char, MaxLength + 1> chars{};

  // False when the text is empty or too long.
  static bool From(std::string_view text, Ident& out);
  std::string_view view() const;
  auto operator<=>(const Ident&) const = default;
};

// Two-letter ICAO region ("K1"); blank when unknown.
struct Region {
  std::array<char, 2> chars{' ', ' '};
  static Region From(std::string_view text);
  std::string_view view() const { return {chars.data(), 2}; }
  bool blank() const { return chars[0] == ' ' && chars[1] == ' '; }
  auto operator<=>(const Region&) const = default;
};

// A localizer (with or without a glideslope) serving one runway end.
struct LandingAid {
  bool present = false;
  bool glideslope = false;
  std::string ident;
  uint32_t frequencyHz = 0;
  double courseTrueDeg = 0.0;
  // "ILS 16L" or "LOC 16L", the name the GPS lists it under.
  std::string name;
  // From the glideslope, DME and marker rows that name the same runway end.
  float glideslopeAngleDeg = 0.0f;
  bool dme = false;
  uint8_t markers = 0;  // RunwayAidRow::Kind bits of the markers present
};

struct RunwayEnd {
  std::string designator;
  geo::LatLon threshold;
  double displacedThresholdM = 0.0;
  LandingAid landingAid;
};

struct Runway {
  enum class Kind : uint8_t { Land, Water, Helipad };
  Kind kind = Kind::Land;
  // Helipads have one end only.
  std::array<RunwayEnd, 2> ends;
  int endCount = 2;
  double widthM = 0.0;
  double lengthM = 0.0;
  double headingTrueDeg = 0.0;  // from end 0 towards end 1
  geo::LatLon centre;

  // "16L-34R", or "H1" for a helipad.
  std::string Designation() const;
};

struct AirportFrequency {
  // apt.dat row code without the kHz offset: 50 recorded (ATIS/AWOS),
  // 51 unicom/CTAF, 52 clearance, 53 ground, 54 tower, 55 approach,
  // 56 departure.
  int rowCode = 0;
  uint32_t frequencyHz = 0;
  std::string name;  // as the data names it, e.g. "SEATTLE TWR"
};

struct Airport {
  enum class Kind : uint8_t { Land, Seaplane, Heliport };
  Kind kind = Kind::Land;
  Ident ident;
  Region region;
  std::string name;
  geo::LatLon position;
  bool hasPosition = false;
  double elevationFt = 0.0;
  std::vector<Runway> runways;
  std::vector<AirportFrequency> frequencies;
};

struct Navaid {
  enum class Kind : uint8_t { Vor, Ndb, Localizer };
  Kind kind = Kind::Vor;
  bool glideslope = false;
  Ident ident;
  Region region;
  geo::LatLon position;
  float elevationFt = 0.0f;
  float rangeNm = 0.0f;
  // VOR: slaved variation, east positive; localizer: true course.
  float multiUse = 0.0f;
  uint32_t frequencyHz = 0;
  std::string name;
  // Localizers only: the airport and runway end they serve.
  Ident airport;
  std::array<char, 4> runway{};
};

// A glideslope, marker or ILS DME row: kept only until it is attached to
// its runway end's landing aid.
struct RunwayAidRow {
  enum class Kind : uint8_t { Glideslope = 1, OuterMarker = 2, MiddleMarker = 4, InnerMarker = 8, Dme = 16 };
  Kind kind = Kind::Glideslope;
  Ident airport;
  std::array<char, 4> runway{};
  float glideslopeAngleDeg = 0.0f;
};

struct Fix {
  Ident ident;
  Region region;
  geo::LatLon position;
};

}  // namespace navdata
