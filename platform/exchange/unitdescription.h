// Each unit's part of the exchange block as data: the fields its gauge
// publishes and its clients read, and the keys it takes. The gauge's
// publisher and key dispatcher, the clients' reader and key names, and the
// test helpers all walk these rows; a field or a key is added here once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/exchange/exchangeblock.h"

namespace exchange {

enum class Layout { Boeing, Airbus };

// What a field carries. A text ends at its first zero or fills the field; a
// flag or a colour code is one byte.
enum class Content : uint8_t {
  Scratchpad,  // the bottom line: the message, else the scratchpad
  Title,
  PageNumber,  // "2/3"
  DataLine,    // one per line, 1L..6L then 1R..6R
  LabelLine,
  DataColour,  // a ColourCode per line
  LabelColour,
  CentreLine,  // one per row
  Row1Highlight,
  MoreBelow,
  MoreAbove,
};

constexpr bool IsText(Content content) {
  switch (content) {
    case Content::DataColour:
    case Content::LabelColour:
    case Content::Row1Highlight:
    case Content::MoreBelow:
    case Content::MoreAbove: return false;
    default: return true;
  }
}

// One field, or `count` fields `stride` apart (one per line or row).
struct FieldRow {
  Content content;
  uint16_t offset;
  uint16_t width;
  uint8_t count = 1;
  uint16_t stride = 0;
  // False for a field the clients read that this layout's gauge leaves
  // alone (the Airbus units read the page number's place too).
  bool published = true;

  constexpr uint16_t OffsetOf(int i) const { return static_cast<uint16_t>(offset + stride * i); }
};

// A key that sets its flag byte to 1.
struct FlagKey {
  const char* name;  // as printed on the unit's key
  uint16_t offset;
};

// The line select keys by name, 1L..6L then 1R..6R: line i's flag is the
// unit's lineSelectFlags + i.
constexpr const char* LineSelectKeyNames[LineCount] = {"1L", "2L", "3L", "4L", "5L", "6L",
                                                       "1R", "2R", "3R", "4R", "5R", "6R"};

// A key that types a byte no character key types.
struct TypedKey {
  const char* name;
  char byte;
};

struct UnitDescription {
  Layout layout;
  const char* name;  // "Boeing", "Airbus"
  uint32_t gaugeId;
  // In the order the displays read them: single fields as listed; rows of
  // one field per line that stand side by side here are read line by line.
  std::span<const FieldRow> fields;
  std::span<const FlagKey> functionKeys;  // in flag order
  uint16_t lineSelectFlags;               // 1L..6L, 1R..6R from here
  uint16_t typedChar;
  std::span<const TypedKey> typedKeys;

  // Every key byte, from the first flag to the typed character.
  constexpr Field KeyBytes() const { return {FirstKeyByte, static_cast<uint16_t>(typedChar - FirstKeyByte + 1)}; }

  // The key of that name as printed on the unit; null when it has none.
  constexpr const FlagKey* FunctionKey(std::string_view keyName) const {
    for (const FlagKey& key : functionKeys) {
      if (keyName == key.name) return &key;
    }
    return nullptr;
  }
  // The flag byte the key of that name sets: a function key by the name
  // printed on it, or a line select key "1L".."6R"; none for any other.
  constexpr std::optional<uint16_t> FlagOf(std::string_view keyName) const {
    if (const FlagKey* key = FunctionKey(keyName)) return key->offset;
    for (int line = 0; line < LineCount; ++line) {
      if (keyName == LineSelectKeyNames[line]) return static_cast<uint16_t>(lineSelectFlags + line);
    }
    return std::nullopt;
  }
  constexpr const TypedKey* TypedKeyNamed(std::string_view keyName) const {
    for (const TypedKey& key : typedKeys) {
      if (keyName == key.name) return &key;
    }
    return nullptr;
  }
};

namespace layoutrows {

namespace eb = boeing;
namespace ea = airbus;

constexpr FieldRow BoeingFields[] = {
    {Content::Scratchpad, Scratchpad.offset, Scratchpad.width},
    {Content::Title, Title.offset, Title.width},
    {Content::PageNumber, eb::PageNumber.offset, eb::PageNumber.width},
    {Content::DataLine, eb::DataLines, eb::DataLineWidth, LineCount, eb::DataLineWidth},
    {Content::LabelLine, eb::LabelLines, eb::LabelLineWidth, LineCount, eb::LabelLineWidth},
    {Content::CentreLine, eb::CentreLines, eb::CentreLineWidth, RowCount, eb::CentreLineWidth},
    {Content::Row1Highlight, eb::Row1Highlight.offset, eb::Row1Highlight.width},
};

constexpr FieldRow AirbusFields[] = {
    {Content::Scratchpad, Scratchpad.offset, Scratchpad.width},
    {Content::Title, Title.offset, Title.width},
    {Content::PageNumber, eb::PageNumber.offset, eb::PageNumber.width, 1, 0, false},
    {Content::DataLine, ea::DataLines, ea::DataLineWidth, LineCount, ea::DataLineWidth},
    {Content::LabelLine, ea::LabelLines, ea::LabelLineWidth, LineCount, ea::LabelLineWidth},
    {Content::DataColour, ea::DataColours, 1, LineCount, 1},
    {Content::LabelColour, ea::LabelColours, 1, LineCount, 1},
    {Content::MoreBelow, ea::MoreBelow.offset, ea::MoreBelow.width},
    {Content::MoreAbove, ea::MoreAbove.offset, ea::MoreAbove.width},
};

constexpr FlagKey BoeingKeys[] = {
    {"INIT REF", eb::InitRefFlag},   {"MENU", eb::MenuFlag},          {"RTE", eb::RteFlag},
    {"LEGS", eb::LegsFlag},          {"DEP ARR", eb::DepArrFlag},     {"PROG", eb::ProgFlag},
    {"PREV PAGE", eb::PrevPageFlag}, {"NEXT PAGE", eb::NextPageFlag},
};

constexpr FlagKey AirbusKeys[] = {
    {"INIT", ea::InitFlag},       {"DIR", ea::DirFlag},    {"F-PLN", ea::FplnFlag},
    {"RAD NAV", ea::RadNavFlag},  {"DATA", ea::DataFlag},  {"MCDU MENU", ea::McduMenuFlag},
    {"AIRPORT", ea::AirportFlag}, {"UP", ea::UpArrowFlag}, {"DOWN", ea::DownArrowFlag},
};

constexpr TypedKey BoeingTypedKeys[] = {{"CLR", eb::ClearKey}, {"DEL", eb::DeleteKey}};
constexpr TypedKey AirbusTypedKeys[] = {{"CLR", ea::ClearKey}};

}  // namespace layoutrows

constexpr UnitDescription BoeingUnit{Layout::Boeing,          "Boeing",        BoeingGaugeId,
                                     layoutrows::BoeingFields, layoutrows::BoeingKeys, boeing::LineSelectFlags,
                                     boeing::TypedChar,       layoutrows::BoeingTypedKeys};

constexpr UnitDescription AirbusUnit{Layout::Airbus,          "Airbus",        AirbusGaugeId,
                                     layoutrows::AirbusFields, layoutrows::AirbusKeys, airbus::LineSelectFlags,
                                     airbus::TypedChar,       layoutrows::AirbusTypedKeys};

constexpr const UnitDescription& UnitOf(Layout layout) { return layout == Layout::Boeing ? BoeingUnit : AirbusUnit; }

// Reached only for a key name the unit does not have; never defined, so
// naming such a key in KeyFlag stops the build.
void NoFlagKeyOfThatName();

// The flag of a key named in the code (a face's PC key): found when the
// program is built, and a name the unit has no flag key of fails the build.
consteval uint16_t KeyFlag(Layout layout, std::string_view keyName) {
  const std::optional<uint16_t> flag = UnitOf(layout).FlagOf(keyName);
  if (!flag) NoFlagKeyOfThatName();
  return flag.value_or(0);
}

// The most key bytes either layout has.
constexpr uint16_t MaxKeyBytes = std::max(BoeingUnit.KeyBytes().width, AirbusUnit.KeyBytes().width);

// Calls visit(row, i) for every field of `fields`, i the line or row, in the
// order the displays read them: rows of one field per line that stand side
// by side (the same count) line by line, the others as listed.
template <typename Visit>
constexpr void ForEachField(std::span<const FieldRow> fields, Visit&& visit) {
  for (size_t first = 0; first < fields.size();) {
    size_t end = first + 1;
    while (fields[first].count > 1 && end < fields.size() && fields[end].count == fields[first].count) ++end;
    for (int i = 0; i < fields[first].count; ++i) {
      for (size_t r = first; r < end; ++r) visit(fields[r], i);
    }
    first = end;
  }
}

}  // namespace exchange
