// The simulator's fixed-point position in degrees and feet.
#include "common/rawposition.h"
#include "fmc/core/fmc.h"

namespace fmc {

GeoPosition FMC::ToDegrees(const SimPosition& position) {
  GeoPosition result;
  result.latitudeDeg = common::FixedLatitudeToDegrees(position.latitude);
  result.longitudeDeg = common::FixedLongitudeToDegrees(position.longitude);
  result.altitudeFt = common::FixedAltitudeToFeet(position.altitude);
  return result;
}

}  // namespace fmc
