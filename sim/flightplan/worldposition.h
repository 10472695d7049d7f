// Positions as flight plan files write them:
//   N47° 26' 56.40",W122° 18' 33.48",+000433.00
// Reading is lenient (either letter case, "*" or a Latin-1 byte as the
// degree mark, decimal minutes, no altitude, plain signed degrees);
// writing gives exactly the form above with a UTF-8 degree sign.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sim/geo/greatcircle.h"

namespace flightplan {

struct WorldPosition {
  geo::LatLon position;
  double altitudeFt = 0.0;
};

std::optional<WorldPosition> ParseWorldPosition(std::string_view text);
// One coordinate, "N47° 26' 56.40"" or "-122.309"; isLatitude picks N/S.
std::optional<double> ParseCoordinate(std::string_view text, bool isLatitude);

// "N47° 26' 56.40"": truncated degrees and minutes, seconds to two
// decimals (60.00 is kept rather than carried); zero is S or W.
std::string FormatLatitudeDms(double latitudeDeg);
std::string FormatLongitudeDms(double longitudeDeg);
// "+000433.00"
std::string FormatAltitudeFt(double feet);

}  // namespace flightplan
