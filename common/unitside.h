// Which unit of a two-unit cockpit: L, the captain's, the one every
// single-unit cockpit has, or R. The FMC keeps a state for each side, the
// exchange block has a block for each, and a display, the terminal unit and
// a browser show one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

enum class UnitSide : uint8_t { L, R };

constexpr char SideLetter(UnitSide side) { return side == UnitSide::R ? 'R' : 'L'; }

// "L" or "R", either case; nothing for anything else.
inline std::optional<UnitSide> ParseSide(std::string_view text) {
  if (text == "L" || text == "l") return UnitSide::L;
  if (text == "R" || text == "r") return UnitSide::R;
  return std::nullopt;
}

}  // namespace common
