// Great-circle computations on a sphere where one nautical mile is one
// minute of arc, as the GPS pages assume.
#pragma once

#include <cmath>
#include <cstdint>

namespace fmc {

struct GeoPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  double altitudeFt = 0.0;
};

float GreatCircleDistanceNm(double latitude1Deg, double longitude1Deg, double latitude2Deg, double longitude2Deg);

// The point distanceNm from the reference along trueCourseDeg, with the
// longitude brought into -180..180.
GeoPosition PlaceBearingDistance(GeoPosition reference, double trueCourseDeg, double distanceNm);

// Any longitude brought into -180..180.
double WrapLongitude(double longitudeDeg);

// A course in whole degrees 0..359 from any direction, truncated: a runway
// end's magnetic direction may come below 0 or above 359 after the
// variation, and a typed one may be any number.
inline int32_t WholeCourseDeg(double directionDeg) {
  if (!std::isfinite(directionDeg)) return 0;
  double course = std::fmod(std::trunc(directionDeg), 360.0);
  if (course < 0.0) course += 360.0;
  return static_cast<int32_t>(course);
}

}  // namespace fmc
