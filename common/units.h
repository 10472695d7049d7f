// Unit conversions, in one place. The FMC and the simulator's GPS use the same
// factors, so a distance the GPS reports in metres comes back to the FMC as
// the very same nautical miles.
#pragma once

namespace common {

inline constexpr double kMetresPerNm = 1852.176;
inline constexpr double kFeetPerMetre = 3.2808;
inline constexpr double kPi = 3.14159265358979323846;

constexpr double FeetToMetres(double feet) { return feet / kFeetPerMetre; }
constexpr double MetresToFeet(double metres) { return metres * kFeetPerMetre; }
constexpr double NmToMetres(double nm) { return nm * kMetresPerNm; }
constexpr double MetresToNm(double metres) { return metres / kMetresPerNm; }
constexpr double DegToRad(double deg) { return deg * kPi / 180.0; }
constexpr double RadToDeg(double rad) { return rad * 180.0 / kPi; }

}  // namespace common
