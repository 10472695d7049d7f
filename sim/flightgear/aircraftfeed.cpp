/*
 * Maps FlightGear property texts onto the simulator's aircraft state, and maps radio changes back
 * into property writes. FeedPaths names each property in the order of the Feed enum, and ApplyFeed
 * takes the fetched texts in that same order, keeping each field's old value when its text does
 * not parse or is out of range. Radio tunings are applied only when they are fresh, while idents
 * follow their in-range flags. RadioWrites compares two states and gives a path and a text for
 * each radio that differs.
 */
#include "sim/flightgear/aircraftfeed.h"

#include <algorithm>
#include <cmath>

#include "sim/flightgear/propertyconnection.h"

namespace flightgear {

// Indexed by static_cast<size_t>(feed), so the order must match the Feed enum entry for entry.
const std::array<const char*, FeedCount> FeedPaths = {
    "/position/latitude-deg",
    "/position/longitude-deg",
    "/position/altitude-ft",
    "/orientation/heading-deg",
    "/velocities/groundspeed-kt",
    "/gear/gear[0]/wow",
    "/environment/magnetic-variation-deg",
    "/sim/time/elapsed-sec",
    "/sim/frame-rate",
    "/instrumentation/nav[0]/frequencies/selected-mhz",
    "/instrumentation/nav[0]/radials/selected-deg",
    "/instrumentation/nav[0]/nav-id",
    "/instrumentation/nav[0]/in-range",
    "/instrumentation/nav[1]/frequencies/selected-mhz",
    "/instrumentation/nav[1]/radials/selected-deg",
    "/instrumentation/nav[1]/nav-id",
    "/instrumentation/nav[1]/in-range",
    "/instrumentation/adf[0]/frequencies/selected-khz",
    "/instrumentation/adf[0]/ident",
    "/instrumentation/adf[0]/in-range",
    "/instrumentation/adf[1]/frequencies/selected-khz",
    "/instrumentation/adf[1]/ident",
    "/instrumentation/adf[1]/in-range",
};

std::optional<bool> ParseBool(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// 60 frames a second gives 1/60 s; a rate of 0 is raised to 0.1 and gives 10 s; a negative or
// unparseable rate gives nothing.
std::optional<double> FrameSeconds(const std::string& frameRateText) {
  const auto rate = ParseDouble(frameRateText);
  if (!rate || *rate < 0) return std::nullopt;
  return 1.0 / std::max(*rate, 0.1);
}

namespace {

const std::string& Text(const FeedTexts& texts, Feed feed) { return texts[static_cast<size_t>(feed)]; }

// A text that does not parse or lies outside [low, high] leaves the target as it was.
void Number(const FeedTexts& texts, Feed feed, double& target, double low, double high) {
  const auto value = ParseDouble(Text(texts, feed));
  if (value && *value >= low && *value <= high) target = *value;
}

// An ident is shown only while its station is received.
void Ident(const FeedTexts& texts, Feed ident, Feed inRange, std::string& target) {
  // An in-range text that is neither true/false nor 1/0 leaves the ident unchanged.
  const auto received = ParseBool(Text(texts, inRange));
  if (!received) return;
  const std::string& text = Text(texts, ident);
  // At most 8 printable, non-blank ASCII characters; anything else clears the ident, as does a
  // station out of range.
  const bool printable =
      text.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
  target = *received && printable ? text : "";
}

}  // namespace

std::optional<double> ApplyFeed(const FeedTexts& texts, bool radiosFresh, sim::AircraftState& a) {
  Number(texts, Feed::LatitudeDeg, a.latitudeDeg, -90, 90);
  Number(texts, Feed::LongitudeDeg, a.longitudeDeg, -180, 180);
  Number(texts, Feed::AltitudeFt, a.altitudeFt, -2000, 100000);
  Number(texts, Feed::HeadingTrueDeg, a.headingDeg, -360, 360);
  // Headings from -360 to 0 are turned to 0 to 360: -90 becomes 270.
  if (a.headingDeg < 0) a.headingDeg += 360;
  Number(texts, Feed::GroundSpeedKt, a.groundSpeedKt, 0, 5000);
  if (const auto onGround = ParseBool(Text(texts, Feed::OnGround))) a.onGround = *onGround;
  Number(texts, Feed::MagneticVariationDeg, a.magneticVariationDeg, -180, 180);
  // Tunings are copied only when radiosFresh is true; otherwise the simulator's own values stay.
  if (radiosFresh) {
    Number(texts, Feed::Nav1MHz, a.nav1MHz, 108, 118);
    Number(texts, Feed::Obs1Deg, a.obs1Deg, 0, 360);
    Number(texts, Feed::Nav2MHz, a.nav2MHz, 108, 118);
    Number(texts, Feed::Obs2Deg, a.obs2Deg, 0, 360);
    Number(texts, Feed::Adf1KHz, a.adf1KHz, 100, 2000);
    Number(texts, Feed::Adf2KHz, a.adf2KHz, 100, 2000);
  }
  // Idents are updated even when the tunings are not.
  Ident(texts, Feed::Nav1Ident, Feed::Nav1InRange, a.nav1Ident);
  Ident(texts, Feed::Nav2Ident, Feed::Nav2InRange, a.nav2Ident);
  Ident(texts, Feed::Adf1Ident, Feed::Adf1InRange, a.adf1Ident);
  Ident(texts, Feed::Adf2Ident, Feed::Adf2InRange, a.adf2Ident);
  // The feed's elapsed time, or nothing when its text does not parse.
  return ParseDouble(Text(texts, Feed::ElapsedSeconds));
}

std::vector<std::pair<std::string, std::string>> RadioWrites(const sim::AircraftState& before,
                                                             const sim::AircraftState& after) {
  std::vector<std::pair<std::string, std::string>> writes;
  const auto add = [&](double was, double now, Feed feed, int decimals) {
    // Exact comparison, so any change at all yields a write, formatted to 2 decimals for NAV, 0
    // for OBS and 1 for ADF.
    if (was != now) writes.emplace_back(FeedPaths[static_cast<size_t>(feed)], FormatNumber(now, decimals));
  };
  add(before.nav1MHz, after.nav1MHz, Feed::Nav1MHz, 2);
  add(before.obs1Deg, after.obs1Deg, Feed::Obs1Deg, 0);
  add(before.nav2MHz, after.nav2MHz, Feed::Nav2MHz, 2);
  add(before.obs2Deg, after.obs2Deg, Feed::Obs2Deg, 0);
  add(before.adf1KHz, after.adf1KHz, Feed::Adf1KHz, 1);
  add(before.adf2KHz, after.adf2KHz, Feed::Adf2KHz, 1);
  return writes;
}

}  // namespace flightgear
