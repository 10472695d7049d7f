// How the simulator hands the aircraft's position to a gauge, for the host
// that encodes it and the FMC that decodes it.
//
// Module variables 71 and 72 (doubles): latitude as metres north along a
// meridian 40007000 m round, longitude as 2^48 units per full turn.
// The 64-bit fixed-point position: latitude and altitude in metres with 32
// fraction bits, longitude as 2^64 units per turn; the lowest 16 bits carry
// no information and are dropped.
#pragma once

#include <cstdint>

#include "common/units.h"

namespace common {

inline constexpr double MeridianLengthM = 40007000.0;
inline constexpr double TwoTo32 = 4294967296.0;
inline constexpr double TwoTo48 = 281474976710656.0;
inline constexpr double TwoTo64 = 18446744073709551616.0;

constexpr double LatitudeToRaw(double latitudeDeg) { return latitudeDeg * MeridianLengthM / 360.0; }
constexpr double LongitudeToRaw(double longitudeDeg) { return longitudeDeg * TwoTo48 / 360.0; }
constexpr double RawLatitudeToDegrees(double raw) { return raw * 360.0 / MeridianLengthM; }
constexpr double RawLongitudeToDegrees(double raw) { return raw * 360.0 / TwoTo48; }

constexpr double FixedWithoutNoise(int64_t value) { return static_cast<double>(value & ~int64_t{0xFFFF}); }
constexpr double FixedLatitudeToDegrees(int64_t value) {
  return FixedWithoutNoise(value) / TwoTo32 * 360.0 / MeridianLengthM;
}
constexpr double FixedLongitudeToDegrees(int64_t value) { return FixedWithoutNoise(value) * 360.0 / TwoTo64; }
constexpr double FixedAltitudeToFeet(int64_t value) { return FixedWithoutNoise(value) / TwoTo32 * FeetPerMetre; }

}  // namespace common
