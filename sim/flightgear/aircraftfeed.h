// Which of FlightGear's properties describe the aircraft and its radios,
// and how their texts become the simulation's AircraftState. The bridge
// asks for all of them in one batch every poll.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/numberparse.h"
#include "sim/core/aircraftstate.h"

namespace flightgear {

enum class Feed {
  LatitudeDeg,
  LongitudeDeg,
  AltitudeFt,
  HeadingTrueDeg,
  GroundSpeedKt,
  OnGround,
  MagneticVariationDeg,
  ElapsedSeconds,
  FrameRate,
  Nav1MHz,
  Obs1Deg,
  Nav1Ident,
  Nav1InRange,
  Nav2MHz,
  Obs2Deg,
  Nav2Ident,
  Nav2InRange,
  Adf1KHz,
  Adf1Ident,
  Adf1InRange,
  Adf2KHz,
  Adf2Ident,
  Adf2InRange,
  Count
};

constexpr size_t FeedCount = static_cast<size_t>(Feed::Count);
// The aircraft's motion, read every poll, comes before the radios, read
// less often: [0, RadiosFirst) and [RadiosFirst, FeedCount).
constexpr size_t RadiosFirst = static_cast<size_t>(Feed::Nav1MHz);

// The property path of each value, in Feed order.
extern const std::array<const char*, FeedCount> FeedPaths;

using FeedTexts = std::array<std::string, FeedCount>;

// Puts one batch of answers into the aircraft. A text that is not a value
// of its kind (an empty answer for a missing node, one not asked, garbage)
// leaves that field as it was. Radios are left alone when radiosFresh is false: the
// batch was asked before the last radio change went out and would undo it
// for one poll. Returns FlightGear's elapsed time when it read as a number.
std::optional<double> ApplyFeed(const FeedTexts& texts, bool radiosFresh, sim::AircraftState& aircraft);

// The property writes that tune FlightGear's radios from `before` to `after`
// (only what changed).
std::vector<std::pair<std::string, std::string>> RadioWrites(const sim::AircraftState& before,
                                                             const sim::AircraftState& after);

// FlightGear's texts for numbers (strict, as everywhere) and truth values.
using common::ParseDouble;
std::optional<bool> ParseBool(const std::string& text);

// How long one of FlightGear's frames takes by its frame rate; a rate under
// one frame a second reads 0, taken as the slowest it reports (10 s).
std::optional<double> FrameSeconds(const std::string& frameRateText);

}  // namespace flightgear
