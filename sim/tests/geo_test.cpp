/*
 * Checks the WMM-2025 declination model against fixed reference points and three airports, the
 * rules of its coefficient-text parser and its values at the poles. Then checks the great-circle
 * helpers against one another: the KSEA to KPDX distance and initial course feed Destination,
 * which must land back on KPDX. Interpolate's midpoint must be equally far from both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/geo/greatcircle.h"
#include "sim/geo/magneticmodel.h"

namespace {

struct DeclinationCase {
  // decimalYear gives the date as a fraction of a year, so 2027.5 is mid-2027; both angles are in
  // degrees.
  double decimalYear, heightKm, latDeg, lonDeg, expectedDeg, toleranceDeg;
};

TEST(MagneticModel, MatchesTheOfficialTestValuesAndKnownAirports) {
  const DeclinationCase cases[] = {
      {2025.0, 0, 80, 0, 1.28, 0.01},  // official WMM-2025 test points
      {2025.0, 0, -80, 240, 68.78, 0.01},
      {2027.5, 100, 80, 0, 2.16, 0.01},
      {2026.0, 0, 47.4490, -122.3093, 14.93, 0.1},  // KSEA
      {2026.0, 0, 45.5887, -122.5975, 14.57, 0.1},  // KPDX
      {2026.0, 0, 47.6199, -117.5338, 13.87, 0.1},  // KGEG
  };
  const auto& model = geo::MagneticModel::Wmm2025();
  for (const auto& c : cases) {
    EXPECT_NEAR(model.DeclinationDeg(c.latDeg, c.lonDeg, c.heightKm, c.decimalYear), c.expectedDeg, c.toleranceDeg)
        << c.latDeg << "," << c.lonDeg << " in " << c.decimalYear;
  }
}

TEST(MagneticModel, RejectsBrokenCoefficientText) {
  // Parse fails on empty text and on a coefficient line that is not six numbers, naming that line;
  // degree 13 is refused, while a trailing line of nines after the coefficients is accepted.
  EXPECT_FALSE(geo::MagneticModel::Parse(""));
  const auto letters = geo::MagneticModel::Parse("2025.0 X\n 1 0 abc 0 0 0\n");
  ASSERT_FALSE(letters);
  EXPECT_EQ(letters.problem().Text(), "line 2: expected n m g h gdot hdot");
  EXPECT_FALSE(geo::MagneticModel::Parse("2025.0 X\n 13 0 1 0 0 0\n"));
  EXPECT_TRUE(geo::MagneticModel::Parse("2025.0 X\n 1 0 -29000 0 0 0\n999999\n"));
}

TEST(MagneticModel, StaysFiniteAtThePoles) {
  const auto& model = geo::MagneticModel::Wmm2025();
  // Latitudes of exactly plus and minus 90 must still give finite values.
  EXPECT_TRUE(std::isfinite(model.DeclinationDeg(90, 0, 0, 2026)));
  EXPECT_TRUE(std::isfinite(model.DeclinationDeg(-90, 0, 0, 2026)));
}

TEST(GreatCircle, DistancesCoursesAndDestinationsAgree) {
  const geo::LatLon sea{47.4490, -122.3093}, pdx{45.5887, -122.5975};
  EXPECT_NEAR(geo::DistanceNm(sea, pdx), 112.3, 0.5);
  // A nautical mile is 1852.176 m here: one minute of arc on the sphere.
  EXPECT_NEAR(geo::DistanceMetres({0, 0}, {0, 1}), 111130.56, 1e-3);
  // 112.3 NM at 1852.176 m each is about 208000 m, consistent with the nautical-mile result.
  EXPECT_NEAR(geo::DistanceMetres(sea, pdx), 208000, 1000);
  EXPECT_NEAR(geo::InitialCourseTrueDeg(sea, pdx), 186.2, 0.5);
  EXPECT_EQ(geo::DistanceNm(sea, sea), 0.0);

  // One degree along the equator is 60 NM on this sphere; crossing the
  // date line wraps the longitude.
  const geo::LatLon east = geo::Destination({0, 179.5}, 90, 60);
  EXPECT_NEAR(east.latDeg, 0, 1e-9);
  // 179.5 plus one degree is 180.5, which wraps to -179.5.
  EXPECT_NEAR(east.lonDeg, -179.5, 1e-9);
  const geo::LatLon reached = geo::Destination(sea, geo::InitialCourseTrueDeg(sea, pdx), geo::DistanceNm(sea, pdx));
  EXPECT_NEAR(reached.latDeg, pdx.latDeg, 1e-6);
  EXPECT_NEAR(reached.lonDeg, pdx.lonDeg, 1e-6);
  const geo::LatLon half = geo::Interpolate(sea, pdx, 0.5);
  EXPECT_NEAR(geo::DistanceNm(sea, half), geo::DistanceNm(half, pdx), 1e-6);
}

TEST(GreatCircle, NormalizesAngles) {
  EXPECT_DOUBLE_EQ(geo::NormalizeDegrees360(-10), 350);
  EXPECT_DOUBLE_EQ(geo::NormalizeDegrees360(720), 0);
  EXPECT_DOUBLE_EQ(geo::NormalizeLongitude(180.5), -179.5);
  EXPECT_DOUBLE_EQ(geo::NormalizeLongitude(-180.5), 179.5);
}

}  // namespace
