// The World Magnetic Model: magnetic declination (variation) anywhere on
// the globe from spherical-harmonic coefficients in the public WMM.COF
// layout. The bundled coefficients are WMM-2025 (sim/geo/WMM2025.COF).
#pragma once

#include <array>
#include <string_view>

#include "common/problem.h"

namespace geo {

class MagneticModel {
 public:
  static constexpr int MaxDegree = 12;

  // Coefficient text: a header line "epoch name date", then lines
  // "n m g h gdot hdot", optionally closed by a line of nines.
  static common::Parsed<MagneticModel> Parse(std::string_view text);

  // WMM-2025, compiled into the program.
  static const MagneticModel& Wmm2025();

  // Declination in degrees, east positive, at a geodetic position and
  // height above the ellipsoid, for a date given as a decimal year.
  double DeclinationDeg(double latDeg, double lonDeg, double heightKm, double decimalYear) const;

  double epoch() const { return epoch_; }

 private:
  using Table = std::array<std::array<double, MaxDegree + 1>, MaxDegree + 1>;
  double epoch_ = 0.0;
  Table g_{}, h_{}, gDot_{}, hDot_{};
};

// The current date as a decimal year, kept within the years the bundled
// model is valid for.
double CurrentDecimalYearForModel();

}  // namespace geo
