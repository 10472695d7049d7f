// The simulator's fixed-point position in degrees and feet.
#include "fmc/core/fmc.h"

namespace fmc {

namespace {

constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo64 = 18446744073709551616.0;
constexpr double kMeridianLengthM = 40007000.0;
constexpr double kFeetPerMetre = 3.2808;
constexpr int64_t kFractionBits = 0xFFFF;

double WithoutFraction(int64_t value) { return static_cast<double>(value & ~kFractionBits); }

}  // namespace

GeoPosition FMC::ToDegrees(const SimPosition& position) {
  GeoPosition result;
  result.latitudeDeg = WithoutFraction(position.latitude) / kTwoTo32 * 360.0 / kMeridianLengthM;
  result.longitudeDeg = WithoutFraction(position.longitude) * 360.0 / kTwoTo64;
  result.altitudeFt = WithoutFraction(position.altitude) / kTwoTo32 * kFeetPerMetre;
  return result;
}

}  // namespace fmc
