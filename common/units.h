// Unit conversions, in one place. The FMC and the simulator's GPS use the same
// factors, so a distance the GPS reports in metres comes back to the FMC as
// the very same nautical miles.
#pragma once

namespace common {

inline constexpr double MetresPerNm = 1852.176;
inline constexpr double FeetPerMetre = 3.2808;
inline constexpr double Pi = 3.14159265358979323846;

constexpr double FeetToMetres(double feet) { return feet / FeetPerMetre; }
constexpr double MetresToFeet(double metres) { return metres * FeetPerMetre; }
constexpr double NmToMetres(double nm) { return nm * MetresPerNm; }
constexpr double MetresToNm(double metres) { return metres / MetresPerNm; }
constexpr double DegToRad(double deg) { return deg * Pi / 180.0; }
constexpr double RadToDeg(double rad) { return rad * 180.0 / Pi; }

}  // namespace common
