/*
 * Tests the aircraft feed's conversions. ApplyFeed should turn FlightGear's property texts into an
 * AircraftState and return the elapsed time, ignoring any text that is no valid value. RadioWrites
 * should name only the radio settings that changed, as property paths with their texts.
 * FrameSeconds should turn a reported frame rate into the length of one frame.
 */
#include "sim/flightgear/aircraftfeed.h"

#include <gtest/gtest.h>

namespace flightgear {
namespace {

// Fills the slot indexed by each Feed's numeric value; feeds not named keep the text FeedTexts
// starts with.
FeedTexts Texts(std::initializer_list<std::pair<Feed, std::string>> values) {
  FeedTexts texts;
  for (const auto& [feed, text] : values) texts[static_cast<size_t>(feed)] = text;
  return texts;
}

TEST(AircraftFeed, FlightGearTextsBecomeTheAircraft) {
  sim::AircraftState a;
  // Passed true here, the radio texts are applied as well; the test further down passes false and
  // expects them left alone.
  const auto elapsed = ApplyFeed(Texts({{Feed::LatitudeDeg, "45.5887"},
                                        {Feed::LongitudeDeg, "-122.5975"},
                                        {Feed::AltitudeFt, "3500.25"},
                                        {Feed::HeadingTrueDeg, "-10"},
                                        {Feed::GroundSpeedKt, "105.5"},
                                        {Feed::OnGround, "false"},
                                        {Feed::MagneticVariationDeg, "15.2"},
                                        {Feed::ElapsedSeconds, "812.5"},
                                        {Feed::Nav1MHz, "116.8"},
                                        {Feed::Obs1Deg, "163"},
                                        {Feed::Nav1Ident, "SEA"},
                                        {Feed::Nav1InRange, "true"},
                                        {Feed::Nav2Ident, "BTG"},
                                        {Feed::Nav2InRange, "false"},
                                        {Feed::Adf1KHz, "1230.5"},
                                        {Feed::Adf1Ident, "RNT"},
                                        {Feed::Adf1InRange, "1"}}),
                                 true, a);
  // The elapsed-seconds text comes back as an optional, present here because it was sent.
  ASSERT_TRUE(elapsed);
  EXPECT_EQ(*elapsed, 812.5);
  EXPECT_EQ(a.latitudeDeg, 45.5887);
  EXPECT_EQ(a.longitudeDeg, -122.5975);
  EXPECT_EQ(a.altitudeFt, 3500.25);
  // A heading sent as -10 is expected back as 350.
  EXPECT_EQ(a.headingDeg, 350.0);
  EXPECT_EQ(a.groundSpeedKt, 105.5);
  EXPECT_FALSE(a.onGround);
  EXPECT_EQ(a.magneticVariationDeg, 15.2);
  EXPECT_EQ(a.nav1MHz, 116.8);
  EXPECT_EQ(a.obs1Deg, 163.0);
  EXPECT_EQ(a.nav1Ident, "SEA");
  // Nav2InRange is false, so nav2's ident stays empty although BTG was sent.
  EXPECT_EQ(a.nav2Ident, "") << "a station out of range is not heard";
  EXPECT_EQ(a.adf1KHz, 1230.5);
  EXPECT_EQ(a.adf1Ident, "RNT");
}

TEST(AircraftFeed, TextsThatAreNoValueLeaveTheFieldAlone) {
  const sim::AircraftState before;
  struct Case {
    Feed feed;
    const char* text;
  };
  // Each text here is expected to be rejected: empty, latitude 91, nan, trailing letters, inf, an
  // unknown boolean, a NAV frequency of 121.5, a spaced number, an ADF frequency of 50, OBS 400,
  // negative ground speed.
  const Case cases[] = {
      {Feed::LatitudeDeg, ""},          {Feed::LatitudeDeg, "91"}, {Feed::LongitudeDeg, "nan"},
      {Feed::LongitudeDeg, "-122.3x"},  {Feed::AltitudeFt, "inf"}, {Feed::OnGround, "maybe"},
      {Feed::Nav1MHz, "121.5"},         {Feed::Nav1MHz, "1 16.8"}, {Feed::Adf1KHz, "50"},
      {Feed::MagneticVariationDeg, ""}, {Feed::Obs2Deg, "400"},    {Feed::GroundSpeedKt, "-3"},
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults, so a text wrongly applied shows up as a change in that
    // case alone.
    sim::AircraftState a = before;
    ApplyFeed(Texts({{c.feed, c.text}}), true, a);
    EXPECT_EQ(a.latitudeDeg, before.latitudeDeg) << c.text;
    EXPECT_EQ(a.longitudeDeg, before.longitudeDeg) << c.text;
    EXPECT_EQ(a.altitudeFt, before.altitudeFt) << c.text;
    EXPECT_EQ(a.onGround, before.onGround) << c.text;
    EXPECT_EQ(a.nav1MHz, before.nav1MHz) << c.text;
    EXPECT_EQ(a.adf1KHz, before.adf1KHz) << c.text;
    EXPECT_EQ(a.magneticVariationDeg, before.magneticVariationDeg) << c.text;
    EXPECT_EQ(a.obs2Deg, before.obs2Deg) << c.text;
    EXPECT_EQ(a.groundSpeedKt, before.groundSpeedKt) << c.text;
  }
  sim::AircraftState a;
  // The control character makes the whole ident rejected, although the station is in range.
  ApplyFeed(Texts({{Feed::Nav1Ident, "SEA\x01"}, {Feed::Nav1InRange, "true"}}), true, a);
  EXPECT_EQ(a.nav1Ident, "") << "an ident that is not text is not shown";
}

TEST(AircraftFeed, RadiosReadBeforeTheLastTuningAreLeftAlone) {
  sim::AircraftState a;
  a.nav1MHz = 116.8;
  // With false, the NAV frequency text is ignored while the position text is still applied.
  ApplyFeed(Texts({{Feed::Nav1MHz, "110.3"}, {Feed::LatitudeDeg, "46"}}), false, a);
  EXPECT_EQ(a.nav1MHz, 116.8);
  EXPECT_EQ(a.latitudeDeg, 46.0);
}

TEST(AircraftFeed, RadioWritesNameOnlyWhatChanged) {
  sim::AircraftState before, after;
  after.nav1MHz = 116.8;
  after.obs2Deg = 90;
  after.adf1KHz = 1230.5;
  const auto writes = RadioWrites(before, after);
  // The expected texts show the formatting: NAV MHz with two decimals, OBS in whole degrees, ADF
  // kHz with one decimal.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"/instrumentation/nav[0]/frequencies/selected-mhz", "116.80"},
      {"/instrumentation/nav[1]/radials/selected-deg", "90"},
      {"/instrumentation/adf[0]/frequencies/selected-khz", "1230.5"},
  };
  EXPECT_EQ(writes, expected);
  // Identical states produce no writes at all.
  EXPECT_TRUE(RadioWrites(after, after).empty());
}

TEST(AircraftFeed, FrameRateBecomesTheLengthOfAFrame) {
  // One frame is expected to last 1/rate seconds: 25 gives 0.04 and 0.5 gives 2; a rate of 0 is
  // expected to give 10, while empty, negative or non-numeric text gives no value.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"25", 0.04},           {"1", 1.0}, {"0", 10.0}, {"0.5", 2.0}, {"", std::nullopt}, {"-3", std::nullopt},
      {"fast", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(FrameSeconds(text), seconds) << text;
}

}  // namespace
}  // namespace flightgear
