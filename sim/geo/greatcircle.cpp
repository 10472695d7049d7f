/*
 * Great-circle formulas on a sphere, in degrees, with every distance converted at 60 nautical
 * miles per degree of arc. Interpolate builds on CentralAngleDeg, InitialCourseTrueDeg and
 * Destination. The Normalize functions keep courses in [0, 360) and longitudes in [-180, 180).
 */
#include "sim/geo/greatcircle.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"

namespace geo {

using common::DegToRad;
using common::NmToMetres;
using common::RadToDeg;

double CentralAngleDeg(LatLon from, LatLon to) {
  const double lat1 = DegToRad(from.latDeg), lat2 = DegToRad(to.latDeg);
  const double dLat = lat2 - lat1;
  const double dLon = DegToRad(to.lonDeg - from.lonDeg);
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push sqrt(a) slightly above 1, which asin would turn into NaN. The cap keeps
  // antipodal points at 180 degrees.
  return RadToDeg(2.0 * std::asin(std::min(1.0, std::sqrt(a))));
}

// One degree of latitude along a meridian gives 60 nm.
double DistanceNm(LatLon from, LatLon to) { return CentralAngleDeg(from, to) * 60.0; }

double DistanceMetres(LatLon from, LatLon to) { return NmToMetres(DistanceNm(from, to)); }

double InitialCourseTrueDeg(LatLon from, LatLon to) {
  const double lat1 = DegToRad(from.latDeg), lat2 = DegToRad(to.latDeg);
  const double dLon = DegToRad(to.lonDeg - from.lonDeg);
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  // Coincident points have no course, so 0 is returned for them.
  if (x == 0.0 && y == 0.0) return 0.0;
  return NormalizeDegrees360(RadToDeg(std::atan2(y, x)));
}

LatLon Destination(LatLon from, double courseTrueDeg, double distanceNm) {
  // The distance becomes a central angle at the same rate: 120 nm is 2 degrees.
  const double d = DegToRad(distanceNm / 60.0);
  const double lat1 = DegToRad(from.latDeg), lon1 = DegToRad(from.lonDeg);
  const double course = DegToRad(courseTrueDeg);
  const double lat2 =
      std::asin(std::clamp(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(course), -1.0, 1.0));
  const double lon2 =
      lon1 + std::atan2(std::sin(course) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * std::sin(lat2));
  return {RadToDeg(lat2), NormalizeLongitude(RadToDeg(lon2))};
}

LatLon Interpolate(LatLon from, LatLon to, double fraction) {
  const double angleDeg = CentralAngleDeg(from, to);
  if (angleDeg == 0.0) return from;
  // Goes the given fraction of the distance along the initial course: halfway between points 120
  // nm apart is 60 nm out.
  return Destination(from, InitialCourseTrueDeg(from, to), angleDeg * 60.0 * fraction);
}

double NormalizeDegrees360(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360.0;
  // A tiny negative remainder plus 360 can round to 360, which is folded to 0.
  return r >= 360.0 ? 0.0 : r;
}

double NormalizeLongitude(double lonDeg) {
  double r = std::fmod(lonDeg + 180.0, 360.0);
  if (r < 0) r += 360.0;
  // 190 gives -170, and 180 itself gives -180.
  return r - 180.0;
}

}  // namespace geo
