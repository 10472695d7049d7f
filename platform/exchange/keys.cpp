/*
 * Turns key names into the KeyWrite a press makes, using the layout's UnitDescription: flag keys
 * give the flag's offset and value 1, anything typed gives the TypedChar offset and a character
 * byte. FlagKeyName goes the other way, from a flag offset to its name, and KeyNamesText lists
 * every name KeyFor takes.
 */
#include "platform/exchange/keys.h"

#include <cctype>
#include <string>

#include "common/text.h"
#include "platform/exchange/unitdescription.h"

namespace exchange {

uint16_t TypedCharOffset(Layout layout) { return UnitOf(layout).typedChar; }

std::optional<uint8_t> TypedByte(char c) {
  // Casting to unsigned char before toupper keeps negative chars in range; "a" gives 'A'.
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return u;
  if (u == ' ' || u == '.' || u == '/' || u == '+' || u == '-') return u;
  return std::nullopt;
}

std::optional<KeyWrite> KeyFor(Layout layout, std::string_view name) {
  const UnitDescription& unit = UnitOf(layout);
  std::string key = common::Upper(name);
  // Checked in this order: flag names, then the unit's named typed keys, then "SP" or "SPACE",
  // then single characters. "sp" is upper-cased to "SP" and gives a space.
  if (const std::optional<uint16_t> flag = unit.FlagOf(key)) return KeyWrite{*flag, 1, false};
  if (const TypedKey* typed = unit.TypedKeyNamed(key)) return KeyWrite{unit.typedChar, uint8_t(typed->byte), true};
  if (key == "SP" || key == "SPACE") return KeyWrite{unit.typedChar, uint8_t(' '), true};
  // The single character is read from the original name; TypedByte upper-cases it itself.
  if (name.size() == 1) {
    if (auto byte = TypedByte(name[0])) return KeyWrite{unit.typedChar, *byte, true};
  }
  return std::nullopt;
}

std::string FlagKeyName(Layout layout, uint16_t offset) {
  const UnitDescription& unit = UnitOf(layout);
  for (const FlagKey& k : unit.functionKeys) {
    if (k.offset == offset) return k.name;
  }
  // Line-select flags are LineCount bytes from lineSelectFlags, so lineSelectFlags + 6 gives index
  // 6, the first right row.
  if (offset < unit.lineSelectFlags || offset >= unit.lineSelectFlags + LineCount) return {};
  return LineSelectKeyNames[offset - unit.lineSelectFlags];
}

std::string KeyNamesText(Layout layout) {
  const UnitDescription& unit = UnitOf(layout);
  std::string text;
  for (const FlagKey& k : unit.functionKeys) text += std::string(k.name) + ", ";
  text += "1L-6L, 1R-6R, ";
  for (const TypedKey& k : unit.typedKeys) text += std::string(k.name) + ", ";
  return text + "SP (space), A-Z, 0-9, . / + -";
}

}  // namespace exchange
