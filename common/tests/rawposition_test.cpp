/*
 * Tests the raw position encodings. Module-variable latitude and longitude must round-trip through
 * degrees to within 1e-12. The fixed-point forms must give degrees and feet while ignoring their
 * lowest sixteen bits.
 */
#include "common/rawposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RawPosition, ModuleVariablesRoundTrip) {
  const double places[][2] = {{47.0, -122.0}, {-33.9, 151.2}, {0.0, 180.0}, {89.99, -179.99}};
  for (const auto& place : places) {
    EXPECT_NEAR(common::RawLatitudeToDegrees(common::LatitudeToRaw(place[0])), place[0], 1e-12);
    EXPECT_NEAR(common::RawLongitudeToDegrees(common::LongitudeToRaw(place[1])), place[1], 1e-12);
  }
  // The encodings themselves, as a gauge reads them.
  EXPECT_DOUBLE_EQ(common::LatitudeToRaw(90.0), 40007000.0 / 4);
  // Ninety degrees is 2^46, so a full turn of longitude spans 2^48 in this encoding.
  EXPECT_DOUBLE_EQ(common::LongitudeToRaw(90.0), std::ldexp(1.0, 46));
}

TEST(RawPosition, FixedPointDropsTheLowestSixteenBits) {
  const int64_t latitude = int64_t{1000000} << 32;  // a million metres north
  const int64_t longitude = int64_t{1} << 62;       // a quarter turn east
  const int64_t altitude = int64_t{1000} << 32;     // a thousand metres
  EXPECT_DOUBLE_EQ(common::FixedLatitudeToDegrees(latitude), 1000000.0 * 360.0 / 40007000.0);
  // 1<<62 is a quarter of 2^64, so a full turn spans the whole 64-bit range.
  EXPECT_DOUBLE_EQ(common::FixedLongitudeToDegrees(longitude), 90.0);
  // 1000 metres times FeetPerMetre, 3.2808, gives 3280.8 feet.
  EXPECT_DOUBLE_EQ(common::FixedAltitudeToFeet(altitude), 3280.8);
  // Setting any bit below 0x10000 leaves the result unchanged; bit 16 is the lowest bit the
  // conversion reads.
  EXPECT_EQ(common::FixedLatitudeToDegrees(latitude | 0xFFFF), common::FixedLatitudeToDegrees(latitude));
  EXPECT_NE(common::FixedLatitudeToDegrees(latitude | 0x10000), common::FixedLatitudeToDegrees(latitude));
}

}  // namespace
