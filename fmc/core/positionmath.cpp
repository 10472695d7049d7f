#include "fmc/core/positionmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fmc {
namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

// Rounding can push a sine or cosine sum a hair past ±1; acos and asin would
// then give NaN for two nearly equal points.
double Clamped(double value) { return std::clamp(value, -1.0, 1.0); }

}  // namespace

float GreatCircleDistanceNm(double latitude1Deg, double longitude1Deg, double latitude2Deg, double longitude2Deg) {
  if (latitude1Deg == latitude2Deg && longitude1Deg == longitude2Deg) return 0.0f;
  const double phi1 = latitude1Deg * RadiansPerDegree;
  const double phi2 = latitude2Deg * RadiansPerDegree;
  const double deltaLambda = (longitude2Deg - longitude1Deg) * RadiansPerDegree;
  const double cosAngle = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(deltaLambda);
  return static_cast<float>(std::acos(Clamped(cosAngle)) / RadiansPerDegree * 60.0);
}

double WrapLongitude(double longitudeDeg) {
  double wrapped = std::fmod(longitudeDeg + 180.0, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  return wrapped - 180.0;
}

GeoPosition PlaceBearingDistance(GeoPosition reference, double trueCourseDeg, double distanceNm) {
  const double d = distanceNm / 60.0 * RadiansPerDegree;
  const double theta = trueCourseDeg * RadiansPerDegree;
  const double phi1 = reference.latitudeDeg * RadiansPerDegree;
  const double sinPhi2 = Clamped(std::sin(phi1) * std::cos(d) + std::cos(phi1) * std::sin(d) * std::cos(theta));
  const double phi2 = std::asin(sinPhi2);
  // atan2 keeps the quadrant, so a course that crosses a pole or runs more
  // than a quarter of the way round lands on the right side; at a pole
  // every longitude is the same point and both terms are zero.
  const double deltaLambda =
      std::atan2(std::sin(theta) * std::sin(d) * std::cos(phi1), std::cos(d) - std::sin(phi1) * sinPhi2);
  GeoPosition result;
  result.latitudeDeg = phi2 / RadiansPerDegree;
  result.longitudeDeg = WrapLongitude(reference.longitudeDeg + deltaLambda / RadiansPerDegree);
  return result;
}

}  // namespace fmc
