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

inline constexpr double kMeridianLengthM = 40007000.0;
inline constexpr double kTwoTo32 = 4294967296.0;
inline constexpr double kTwoTo48 = 281474976710656.0;
inline constexpr double kTwoTo64 = 18446744073709551616.0;

constexpr double LatitudeToRaw(double latitudeDeg) { return latitudeDeg * kMeridianLengthM / 360.0; }
constexpr double LongitudeToRaw(double longitudeDeg) { return longitudeDeg * kTwoTo48 / 360.0; }
constexpr double RawLatitudeToDegrees(double raw) { return raw * 360.0 / kMeridianLengthM; }
constexpr double RawLongitudeToDegrees(double raw) { return raw * 360.0 / kTwoTo48; }

constexpr double FixedWithoutNoise(int64_t value) { return static_cast<double>(value & ~int64_t{0xFFFF}); }
constexpr double FixedLatitudeToDegrees(int64_t value) {
  return FixedWithoutNoise(value) / kTwoTo32 * 360.0 / kMeridianLengthM;
}
constexpr double FixedLongitudeToDegrees(int64_t value) { return FixedWithoutNoise(value) * 360.0 / kTwoTo64; }
constexpr double FixedAltitudeToFeet(int64_t value) { return FixedWithoutNoise(value) / kTwoTo32 * kFeetPerMetre; }

}  // namespace common
