/*
 * Checks the position helpers with worked positions: distances are in nautical miles and angles in
 * degrees. Arc degrees times 60 give the distance, so 60 nm is one degree of arc.
 * PlaceBearingDistance is tried on short hops, the date line, zero distance, the pole and long
 * routes past a pole. Each long case is also checked by measuring back with GreatCircleDistanceNm.
 * WrapLongitude and GreatCircleDistanceNm get their own cases, including nearly equal points.
 */
#include "fmc/core/positionmath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fmc {
namespace {

TEST(PlaceBearingDistance, WorkedExampleSixtyMilesEastOf47N122W) {
  // The 60 nm are one degree of arc. A course that starts due east bends toward the equator, so
  // the latitude drops a little. At 47N a degree of arc spans about 1/cos 47 ≈ 1.466 degrees of
  // longitude, giving −122 + 1.466 ≈ −120.534.
  const GeoPosition p = PlaceBearingDistance({47.0, -122.0}, 90.0, 60.0);
  EXPECT_NEAR(p.latitudeDeg, 46.9906, 5e-5);
  EXPECT_NEAR(p.longitudeDeg, -120.5339, 5e-5);
}

TEST(PlaceBearingDistance, WrapsAcrossTheDateLine) {
  // At the equator 60 nm east is one degree: 179.5 + 1 = 180.5, which wraps to −179.5.
  const GeoPosition east = PlaceBearingDistance({0.0, 179.5}, 90.0, 60.0);
  EXPECT_NEAR(east.latitudeDeg, 0.0, 1e-9);
  EXPECT_NEAR(east.longitudeDeg, -179.5, 1e-9);
  const GeoPosition west = PlaceBearingDistance({0.0, -179.5}, 270.0, 60.0);
  EXPECT_NEAR(west.longitudeDeg, 179.5, 1e-9);
}

TEST(PlaceBearingDistance, ZeroDistanceIsThePlaceItselfAndNorthKeepsTheLongitude) {
  const GeoPosition same = PlaceBearingDistance({47.4354, -122.31}, 123.0, 0.0);
  EXPECT_NEAR(same.latitudeDeg, 47.4354, 1e-12);
  EXPECT_NEAR(same.longitudeDeg, -122.31, 1e-12);
  // Due north, 60 nm adds exactly one degree of latitude and leaves the longitude alone.
  const GeoPosition north = PlaceBearingDistance({47.0, -122.0}, 0.0, 60.0);
  EXPECT_NEAR(north.latitudeDeg, 48.0, 1e-9);
  EXPECT_NEAR(north.longitudeDeg, -122.0, 1e-9);
}

TEST(PlaceBearingDistance, AtThePoleGivesAFiniteLongitude) {
  // 89 + 1 lands exactly on the pole, where longitude has no meaning, but the result must still be
  // a finite number.
  const GeoPosition pole = PlaceBearingDistance({89.0, 10.0}, 0.0, 60.0);
  EXPECT_NEAR(pole.latitudeDeg, 90.0, 1e-9);
  EXPECT_TRUE(std::isfinite(pole.longitudeDeg));
}

// Worked with the vector form (the start point turned about the axis
// normal to the course plane), which has no quadrant to lose.
TEST(PlaceBearingDistance, LongDistancesPastThePoleLandOnTheRightSide) {
  struct Case {
    double latitude, longitude, course, distanceNm;
    double expectedLatitude, expectedLongitude;
  };
  // First case: 3500 nm is 58.33 degrees of arc, and 47.4354 + 58.333 = 105.77 goes past the pole.
  // That gives 180 − 105.77 = 74.23N on the far meridian, −122.31 + 180 = 57.69.
  const Case cases[] = {
      {47.4354, -122.31, 0.0, 3500.0, 74.231267, 57.69},  // over the pole
      {47.4354, -122.31, 15.0, 3500.0, 70.518545, 16.350312},
      {47.0, -122.0, 90.0, 6000.0, -7.296166, -25.142840},  // past a quarter of the way round
      {47.0, -122.0, 270.0, 10000.0, -45.368505, 77.163083},
      {-33.9, 151.2, 180.0, 4000.0, -79.433333, -28.8},  // over the south pole
      {0.0, 0.0, 45.0, 5400.0, 45.0, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.course);
    const GeoPosition p = PlaceBearingDistance({c.latitude, c.longitude}, c.course, c.distanceNm);
    EXPECT_NEAR(p.latitudeDeg, c.expectedLatitude, 1e-5);
    EXPECT_NEAR(p.longitudeDeg, c.expectedLongitude, 1e-5);
    // Measuring from the start to the computed point must give back the distance flown, within
    // 0.05 nm.
    EXPECT_NEAR(GreatCircleDistanceNm(c.latitude, c.longitude, p.latitudeDeg, p.longitudeDeg), c.distanceNm, 0.05);
  }
}

TEST(WrapLongitude, BringsAnyValueIntoRange) {
  // Values past ±180 move by whole turns: 180.5 − 360 = −179.5, and 550 − 720 = −170.
  EXPECT_DOUBLE_EQ(WrapLongitude(180.5), -179.5);
  EXPECT_DOUBLE_EQ(WrapLongitude(-180.5), 179.5);
  EXPECT_DOUBLE_EQ(WrapLongitude(-122.0), -122.0);
  EXPECT_DOUBLE_EQ(WrapLongitude(540.0 + 10.0), -170.0);
}

TEST(GreatCircleDistance, OneDegreeOfLatitudeIsSixtyMiles) {
  EXPECT_NEAR(GreatCircleDistanceNm(47.0, -122.0, 48.0, -122.0), 60.0f, 1e-3);
  // Identical points give exactly 0.
  EXPECT_EQ(GreatCircleDistanceNm(47.4490, -122.3093, 47.4490, -122.3093), 0.0f);
  // Nearly equal points must not give NaN from rounding past acos's domain.
  const float tiny = GreatCircleDistanceNm(47.4490, -122.3093, 47.4490, -122.30930000001);
  EXPECT_TRUE(std::isfinite(tiny));
  EXPECT_LT(tiny, 0.01f);
}

}  // namespace
}  // namespace fmc
