// Great-circle computations on a sphere where one nautical mile is one
// minute of arc, as the GPS pages assume.
#pragma once

namespace fmc {

struct GeoPosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  double altitudeFt = 0.0;
};

float GreatCircleDistanceNm(double latitude1Deg, double longitude1Deg, double latitude2Deg,
                            double longitude2Deg);

// The point distanceNm from the reference along trueCourseDeg, with the
// longitude brought into -180..180.
GeoPosition PlaceBearingDistance(GeoPosition reference, double trueCourseDeg, double distanceNm);

// Any longitude brought into -180..180.
double WrapLongitude(double longitudeDeg);

}  // namespace fmc
