// Where the keys of the Airbus MCDU picture are, in picture pixels, with
// their labels, and where the screen's texts go. The face's click spots, its
// drawing and the picture generator all read it, so a key is drawn exactly
// where it can be clicked.
#pragma once

#include <array>
#include <cstdint>

#include "faces/facelayout.h"
#include "platform/exchange/exchangeblock.h"

namespace airbus {

using faces::FlagKey;
using faces::KeyRect;

constexpr int PictureWidth = 361;
constexpr int PictureHeight = 567;
// The dark display area, corners included.
constexpr KeyRect ScreenArea{42, 16, 320 - 42, 264 - 16};

// Letter block, 6 rows x 5 columns: A to Z, -, +, SP, CLR.
constexpr KeyRect LetterBlock{153, 352, 165, 198};
constexpr int LetterRows = 6;
constexpr int LetterColumns = 5;
constexpr const char* LetterLabels[LetterRows * LetterColumns] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",  "J",
                                                                  "K", "L", "M", "N", "O", "P", "Q", "R", "S",  "T",
                                                                  "U", "V", "W", "X", "Y", "Z", "-", "+", "SP", "CLR"};
constexpr char LetterSends[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-+ [";
static_assert(LetterSends[29] == exchange::airbus::ClearKey);

// Number block, 4 rows x 3 columns.
constexpr KeyRect NumberBlock{44, 419, 105, 132};
constexpr int NumberRows = 4;
constexpr int NumberColumns = 3;
constexpr const char* NumberLabels[NumberRows * NumberColumns] = {"1", "2", "3", "4", "5", "6",
                                                                  "7", "8", "9", ".", "0", "/"};
constexpr char NumberSends[] = "123456789.0/";

// Labels "\x18" and "\x19" are the arrow keys, drawn as arrows.
constexpr const char* UpArrowLabel = "\x18";
constexpr const char* DownArrowLabel = "\x19";

constexpr FlagKey FunctionKeys[] = {
    {{187, 270, 38, 30}, "INIT", "INIT", "INIT REF pressed"},
    {{49, 270, 38, 30}, "DIR", "DIR"},
    {{49, 307, 38, 30}, "F-PLN", "F-PLN"},
    {{95, 307, 38, 30}, "RAD\nNAV", "RAD NAV"},
    {{233, 270, 38, 30}, "DATA", "DATA"},
    {{279, 307, 38, 30}, "MCDU\nMENU", "MCDU MENU"},
    {{49, 344, 38, 30}, "AIR\nPORT", "AIRPORT"},
    {{95, 343, 38, 30}, UpArrowLabel, "UP"},
    {{95, 379, 38, 30}, DownArrowLabel, "DOWN"},
};
constexpr int FunctionKeyCount = sizeof FunctionKeys / sizeof FunctionKeys[0];

// Line select keys beside the display: 1L to 6L, then 1R to 6R.
constexpr int LineSelectCount = 12;
constexpr int LineSelectY[6] = {71, 99, 126, 154, 182, 211};
constexpr KeyRect LineSelectKey(int index) { return {index < 6 ? 9 : 325, LineSelectY[index % 6], 28, 20}; }

// The function keys, then the line select keys.
constexpr auto FlagKeys = [] {
  std::array<FlagKey, FunctionKeyCount + LineSelectCount> keys{};
  for (int i = 0; i < FunctionKeyCount; ++i) keys[size_t(i)] = FunctionKeys[i];
  for (int i = 0; i < LineSelectCount; ++i) {
    const char* name = exchange::LineSelectKeyNames[i];
    keys[size_t(FunctionKeyCount + i)] = {LineSelectKey(i), name, name};
  }
  return keys;
}();

// Keys of a real unit that this display does not use: drawn, not clickable.
struct DeadKey {
  KeyRect rect;
  const char* label;
};
constexpr DeadKey DeadKeys[] = {
    {{95, 270, 38, 30}, "PROG"},        {{141, 270, 38, 30}, "PERF"},      {{141, 307, 38, 30}, "FUEL\nPRED"},
    {{187, 307, 38, 30}, "SEC\nF-PLN"}, {{233, 307, 38, 30}, "ATC\nCOMM"}, {{49, 379, 38, 30}, "NEXT\nPAGE"},
};

// The brightness knob, right of the first row of keys.
constexpr int BrightnessKnobX = 298;
constexpr int BrightnessKnobY = 283;
constexpr int BrightnessKnobRadius = 11;

// Text colours by the layout's colour codes, 0xRRGGBB: green, white, cyan,
// amber, magenta.
constexpr uint32_t TextColours[5] = {0x00FF00, 0xFFFFFF, 0x00FFFF, 0xFF9614, 0xFF00FF};
constexpr int WhiteCode = 1;
constexpr int AmberCode = 3;

// Scroll indicators right of the scratchpad: more below, more above.
constexpr faces::TextPoint MoreBelowAt{288, 245};
constexpr faces::TextPoint MoreAboveAt{298, 245};
// A right data line of exactly this text is drawn as amber entry boxes.
constexpr const char* BoxMarker = "OOOO/OOOO";

constexpr faces::FaceLayout McduLayout{
    exchange::Layout::Airbus,
    exchange::airbus::TypedChar,
    exchange::airbus::ClearKey,
    '\0',
    PictureWidth,
    PictureHeight,
    {LetterBlock, LetterRows, LetterColumns, LetterLabels, LetterSends},
    {NumberBlock, NumberRows, NumberColumns, NumberLabels, NumberSends},
    FlagKeys,
    {.title = {180, 37},
     .notOperational = {180, 50},
     .scratchpad = {55, 237},
     .dataTop = 81,
     .labelTop = 68,
     .rowStep = 28,
     .leftDataX = 58,
     .leftLabelX = 58,
     .rightDataX = 305,
     .rightLabelX = 305},
};
static_assert(McduLayout.KeysMatchUnit(), "every flag key of the unit once on the face, by its name");

}  // namespace airbus
