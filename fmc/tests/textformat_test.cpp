/*
 * Checks the text helpers: positions in screen and file forms, radio frequencies as BCD and as
 * tuning events, and cutting a text at its first space.
 */
#include "fmc/core/textformat.h"

#include <gtest/gtest.h>

#include <string>

namespace fmc {
namespace {

struct PositionCase {
  double value;
  bool latitude;
  const char* screen;
  const char* file;
};

TEST(PositionText, ScreenAndFileForms) {
  // For example, 47.449 gives 0.449 × 60 = 26.94, so 26', then 0.94 × 60 = 56.40". The screen form
  // uses the single degree byte and unpadded seconds; the file form uses the UTF-8 degree sign and
  // two-digit seconds. Zero takes S as a latitude and W as a longitude.
  const PositionCase cases[] = {
      {47.449, true, "N47\26026'56.40", "N47\xC2\xB0 26' 56.40\""},
      {-122.309, false, "W122\26018'32.40", "W122\xC2\xB0 18' 32.40\""},
      {-0.5, true, "S0\26030'0.00", "S0\xC2\xB0 30' 00.00\""},
      {0.0, true, "S0\26000'0.00", "S0\xC2\xB0 00' 00.00\""},
      {0.0, false, "W0\26000'0.00", "W0\xC2\xB0 00' 00.00\""},
      {10.5, true, "N10\26030'0.00", "N10\xC2\xB0 30' 00.00\""},
      // Seconds that round to 60 are not carried into the minutes.
      {45.9999999, true, "N45\26059'60.00", "N45\xC2\xB0 59' 60.00\""},
      {151.17, false, "E151\26010'12.00", "E151\xC2\xB0 10' 12.00\""},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(c.latitude ? FormatLatitude(c.value) : FormatLongitude(c.value), c.screen);
    EXPECT_STREQ(c.latitude ? FormatLatitudeDms(c.value) : FormatLongitudeDms(c.value), c.file);
  }
}

TEST(PositionText, LatitudeAndLongitudeOfOnePositionCanBeUsedTogether) {
  // Both results are held at once, so the text of each function must survive a call to the other.
  const std::string both = std::string(FormatLatitude(47.5)) + "/" + FormatLongitude(-122.25);
  const char* latitude = FormatLatitude(1.0);
  const char* longitude = FormatLongitude(2.0);
  EXPECT_EQ(both, "N47\26030'0.00/W122\26015'0.00");
  EXPECT_STREQ(latitude, "N1\26000'0.00");
  EXPECT_STREQ(longitude, "E2\26000'0.00");
}

TEST(RadioBcd, NavFrequencies) {
  // The leading 1 of the megahertz is dropped: 110.30 gives 0x1030, and 110.355 gives 0x1035.
  const std::pair<double, uint32_t> cases[] = {
      {110.30, 0x1030}, {108.00, 0x0800}, {117.95, 0x1795}, {110.355, 0x1035}, {113.45, 0x1345},
  };
  for (const auto& [frequency, bcd] : cases) {
    SCOPED_TRACE(frequency);
    EXPECT_EQ(NavFrequencyToBcd(frequency), bcd);
  }
}

TEST(RadioBcd, AdfFrequencies) {
  EXPECT_EQ(AdfFrequencyToBcd(350.5), 0x03505000u);
  // 350.3 is a hair below its decimal value in binary; it must not tune 350.2999.
  EXPECT_EQ(AdfFrequencyToBcd(350.3), 0x03503000u);
  EXPECT_EQ(AdfFrequencyToBcd(1234.5), 0x12345000u);

  const RadioEvent adf2 = Adf2Tuning(350.5);
  EXPECT_EQ(adf2.event, EventAdf2Set);
  EXPECT_EQ(adf2.parameter, 0x03505000u);
}

TEST(RadioBcd, Adf1PicksTheBandEventAtOneThousandKhz) {
  struct Case {
    double frequency;
    int32_t event;
    uint32_t parameter;
  };
  // 1000.0 stays on the low event; above it, the high event takes the digits below the thousands,
  // so 1234.5 gives 0x2345.
  const Case cases[] = {
      {350.5, EventAdf1Set, 0x3505},      {1234.5, EventAdf1SetHigh, 0x2345}, {1000.0, EventAdf1Set, 0x0000},
      {1000.1, EventAdf1SetHigh, 0x0001}, {190.0, EventAdf1Set, 0x1900},      {350.3, EventAdf1Set, 0x3503},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    const RadioEvent tuning = Adf1Tuning(c.frequency);
    EXPECT_EQ(tuning.event, c.event);
    EXPECT_EQ(tuning.parameter, c.parameter);
  }
}

TEST(CutAtSpace, EndsTheTextAtItsFirstSpace) {
  // The first space gets the terminator, so the X after it goes too.
  char padded[] = "SEA    X";
  CutAtSpace(padded);
  EXPECT_STREQ(padded, "SEA");
  char plain[] = "KSEA";
  CutAtSpace(plain);
  EXPECT_STREQ(plain, "KSEA");
}

}  // namespace
}  // namespace fmc
