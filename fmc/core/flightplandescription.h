// The runways a flight plan file carries in its description, as the export
// writes it: "KSTRN - KSEA/16L, KPDX/28R" (origin with runway 16L,
// destination with 28R). Other descriptions carry none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fmc {

enum class DescriptionToken { Departure = 0, Arrival = 1 };

// The comma-separated piece of a KSTRN description (first 99 characters
// only); none when the description is no KSTRN one or lacks that piece.
std::optional<std::string> DescriptionTokenText(std::string_view description, DescriptionToken which);

// What follows the first "/" of the token; empty when it has none.
std::string RunwayOfToken(std::string_view token);

}  // namespace fmc
