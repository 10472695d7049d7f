// What a key press writes into the exchange block: a flag byte set to 1, or
// a character into TypedChar, by the names printed on the unit's keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/exchange/publishedscreen.h"

namespace exchange {

struct KeyWrite {
  uint16_t offset;
  uint8_t value;  // 1 for a flag, else the character
  bool character;
};

// Key names (case-insensitive): the layout's function keys ("INIT REF",
// "LEGS", "F-PLN", "UP", ...), "1L".."6L" and "1R".."6R", "CLR", "DEL"
// (Boeing), "SP", and single characters (letters, digits, space . / + -).
std::optional<KeyWrite> KeyFor(Layout layout, std::string_view name);

// The TypedChar byte for one typed character, letters made upper case;
// none for a character the unit has no key for.
std::optional<uint8_t> TypedByte(char c);

uint16_t TypedCharOffset(Layout layout);

// The name KeyFor knows the flag key at `offset` by ("INIT REF", "UP",
// "1L", ...); empty when the layout has no flag key there.
std::string FlagKeyName(Layout layout, uint16_t offset);

// Every name KeyFor takes for the layout, as one line for people:
// "INIT REF, MENU, ..., 1L-6L, 1R-6R, CLR, DEL, SP (space), A-Z, 0-9, . / + -".
std::string KeyNamesText(Layout layout);

}  // namespace exchange
