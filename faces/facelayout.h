// What tells one unit's face from the other as plain data: where its keys
// are on its picture and what each writes into the exchange block, and where
// the published screen's texts go. The shell builds the click spots and the
// block keys from it, the build draws the picture from it, and any other
// face of the same unit can read it; it holds no Qt.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/exchange/publishedscreen.h"
#include "platform/exchange/unitdescription.h"

namespace faces {

// A rectangle in picture pixels.
struct KeyRect {
  int x, y, width, height;
};

struct TextPoint {
  float x, y;
};

// Keys clicked by row and column inside one rectangle. `sends` holds, row by
// row, the byte each key writes into TypedChar (the layout's CLR and DEL
// bytes included); a zero byte is a key that sends nothing.
struct KeyBlock {
  KeyRect rect;
  int rows, columns;
  const char* const* labels;  // row by row; "" for a key without a label
  const char* sends;
};

// A key that sets one flag byte, named as the unit description names it
// ("INIT REF", "UP", "1L"), which gives its flag. A newline splits a
// two-line label.
struct FlagKey {
  KeyRect rect;
  const char* label;
  const char* name;
  const char* pressedTrace = nullptr;  // traced before the flag is set
};

// Where the screen's texts are drawn, in picture pixels. Row r's data line
// is at dataTop + r * rowStep, its label at labelTop + r * rowStep.
struct ScreenPlaces {
  TextPoint title;
  TextPoint notOperational;
  TextPoint scratchpad;
  float dataTop, labelTop, rowStep;
  float leftDataX, leftLabelX, rightDataX, rightLabelX;
};

struct FaceLayout {
  exchange::Layout layout;
  uint16_t typedChar;
  char clearKey;
  char deleteKey;  // 0: the unit has no DEL key
  int pictureWidth, pictureHeight;
  KeyBlock letterBlock;
  KeyBlock numberBlock;
  // Function keys, then line select keys 1L to 6L and 1R to 6R: after the
  // two blocks, the order in which a click finds its key.
  std::span<const FlagKey> flagKeys;
  ScreenPlaces screen;

  // The flag the key sets, by its name in the unit description.
  constexpr uint16_t FlagOf(const FlagKey& key) const { return exchange::UnitOf(layout).FlagOf(key.name).value_or(0); }

  // Every flag key of the face is one the unit has, and every flag key the
  // unit has is on the face once; each face checks it when it is built, so
  // a key named wrong or added to the unit without a place fails the build.
  constexpr bool KeysMatchUnit() const {
    const exchange::UnitDescription& unit = exchange::UnitOf(layout);
    for (const FlagKey& key : flagKeys) {
      if (!unit.FlagOf(key.name)) return false;
    }
    const auto onceOnFace = [&](std::string_view name) {
      return std::count_if(flagKeys.begin(), flagKeys.end(), [&](const FlagKey& k) { return name == k.name; }) == 1;
    };
    for (const exchange::FlagKey& key : unit.functionKeys) {
      if (!onceOnFace(key.name)) return false;
    }
    for (const char* name : exchange::LineSelectKeyNames) {
      if (!onceOnFace(name)) return false;
    }
    return true;
  }
};

}  // namespace faces
