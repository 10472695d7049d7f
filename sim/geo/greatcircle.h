// Positions and great-circle geometry on the sphere on which one minute of
// arc is one nautical mile, the same sphere the FMC computes on.
#pragma once

namespace geo {

struct LatLon {
  double latDeg = 0.0;
  double lonDeg = 0.0;
};

// Central angle in degrees between two positions (haversine, stable for
// short distances).
double CentralAngleDeg(LatLon from, LatLon to);
double DistanceNm(LatLon from, LatLon to);
double DistanceMetres(LatLon from, LatLon to);

// Initial true course from one position to another, 0 up to 360.
double InitialCourseTrueDeg(LatLon from, LatLon to);

// The point reached by going a distance along a true course.
LatLon Destination(LatLon from, double courseTrueDeg, double distanceNm);

// The point a fraction of the way along the great circle.
LatLon Interpolate(LatLon from, LatLon to, double fraction);

double NormalizeDegrees360(double deg);
double NormalizeLongitude(double lonDeg);

}  // namespace geo
