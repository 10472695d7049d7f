#include "platform/exchange/keys.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "common/text.h"

namespace exchange {

namespace {

struct NamedFlag {
  const char* name;
  uint16_t offset;
};

constexpr NamedFlag BoeingKeys[] = {
    {"INIT REF", boeing::InitRefFlag},   {"MENU", boeing::MenuFlag},          {"RTE", boeing::RteFlag},
    {"LEGS", boeing::LegsFlag},          {"DEP ARR", boeing::DepArrFlag},     {"PROG", boeing::ProgFlag},
    {"PREV PAGE", boeing::PrevPageFlag}, {"NEXT PAGE", boeing::NextPageFlag},
};

constexpr NamedFlag AirbusKeys[] = {
    {"INIT", airbus::InitFlag},       {"DIR", airbus::DirFlag},    {"F-PLN", airbus::FplnFlag},
    {"RAD NAV", airbus::RadNavFlag},  {"DATA", airbus::DataFlag},  {"MCDU MENU", airbus::McduMenuFlag},
    {"AIRPORT", airbus::AirportFlag}, {"UP", airbus::UpArrowFlag}, {"DOWN", airbus::DownArrowFlag},
};

std::span<const NamedFlag> FunctionKeysOf(Layout layout) {
  if (layout == Layout::Boeing) return BoeingKeys;
  return AirbusKeys;
}

}  // namespace

uint16_t TypedCharOffset(Layout layout) { return layout == Layout::Boeing ? boeing::TypedChar : airbus::TypedChar; }

std::optional<uint8_t> TypedByte(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return u;
  if (u == ' ' || u == '.' || u == '/' || u == '+' || u == '-') return u;
  return std::nullopt;
}

std::optional<KeyWrite> KeyFor(Layout layout, std::string_view name) {
  std::string key = common::Upper(name);
  bool isBoeing = layout == Layout::Boeing;
  for (const NamedFlag& k : FunctionKeysOf(layout)) {
    if (key == k.name) return KeyWrite{k.offset, 1, false};
  }
  if (key.size() == 2 && key[0] >= '1' && key[0] <= '6' && (key[1] == 'L' || key[1] == 'R')) {
    int line = (key[0] - '1') + (key[1] == 'R' ? RowCount : 0);
    uint16_t first = isBoeing ? boeing::LineSelectFlags : airbus::LineSelectFlags;
    return KeyWrite{uint16_t(first + line), 1, false};
  }
  uint16_t typed = TypedCharOffset(layout);
  if (key == "CLR") return KeyWrite{typed, uint8_t(isBoeing ? boeing::ClearKey : airbus::ClearKey), true};
  if (key == "DEL" && isBoeing) return KeyWrite{typed, uint8_t(boeing::DeleteKey), true};
  if (key == "SP" || key == "SPACE") return KeyWrite{typed, uint8_t(' '), true};
  if (name.size() == 1) {
    if (auto byte = TypedByte(name[0])) return KeyWrite{typed, *byte, true};
  }
  return std::nullopt;
}

std::string FlagKeyName(Layout layout, uint16_t offset) {
  for (const NamedFlag& k : FunctionKeysOf(layout)) {
    if (k.offset == offset) return k.name;
  }
  const uint16_t first = layout == Layout::Boeing ? boeing::LineSelectFlags : airbus::LineSelectFlags;
  if (offset < first || offset >= first + LineCount) return {};
  const int line = offset - first;
  return std::string{char('1' + line % RowCount), line < RowCount ? 'L' : 'R'};
}

std::string KeyNamesText(Layout layout) {
  std::string text;
  for (const NamedFlag& k : FunctionKeysOf(layout)) text += std::string(k.name) + ", ";
  text += "1L-6L, 1R-6R, CLR, ";
  if (layout == Layout::Boeing) text += "DEL, ";
  return text + "SP (space), A-Z, 0-9, . / + -";
}

}  // namespace exchange
