// Where the keys of the Boeing CDU picture are, in picture pixels, with their
// labels, and where the screen's texts go. The face's click spots, its
// drawing and the picture generator all read it, so a key is drawn exactly
// where it can be clicked.
#pragma once

#include <array>
#include <cstdint>

#include "faces/facelayout.h"
#include "platform/exchange/exchangeblock.h"

namespace boeing {

using faces::FlagKey;
using faces::KeyRect;

constexpr int PictureWidth = 524;
constexpr int PictureHeight = 800;
// The dark display area, corners included.
constexpr KeyRect ScreenArea{42, 15, 485 - 42, 375 - 15};

// Letter block, 6 rows x 5 columns: A to Z, a blank key (space), DEL, /, CLR.
constexpr KeyRect LetterBlock{213, 478, 256, 297};
constexpr int LetterRows = 6;
constexpr int LetterColumns = 5;
constexpr const char* LetterLabels[LetterRows * LetterColumns] = {"A", "B", "C", "D", "E", "F", "G", "H",   "I", "J",
                                                                  "K", "L", "M", "N", "O", "P", "Q", "R",   "S", "T",
                                                                  "U", "V", "W", "X", "Y", "Z", "",  "DEL", "/", "CLR"};
constexpr char LetterSends[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ [/\\";
static_assert(LetterSends[27] == exchange::boeing::DeleteKey);
static_assert(LetterSends[29] == exchange::boeing::ClearKey);

// Number block, 4 rows x 3 columns.
constexpr KeyRect NumberBlock{57, 578, 152, 197};
constexpr int NumberRows = 4;
constexpr int NumberColumns = 3;
constexpr const char* NumberLabels[NumberRows * NumberColumns] = {"1", "2", "3", "4", "5", "6",
                                                                  "7", "8", "9", ".", "0", "+/-"};
constexpr char NumberSends[] = "123456789.0-";

constexpr FlagKey FunctionKeys[] = {
    {{61, 378, 54, 37}, "INIT\nREF", "INIT REF", "INIT REF pressed"},
    {{61, 428, 54, 37}, "MENU", "MENU"},
    {{128, 378, 54, 37}, "RTE", "RTE"},
    {{128, 428, 54, 37}, "LEGS", "LEGS"},
    {{195, 428, 54, 37}, "DEP\nARR", "DEP ARR"},
    {{332, 428, 54, 37}, "PROG", "PROG"},
    {{61, 529, 54, 37}, "PREV\nPAGE", "PREV PAGE"},
    {{128, 529, 54, 37}, "NEXT\nPAGE", "NEXT PAGE"},
};
constexpr int FunctionKeyCount = sizeof FunctionKeys / sizeof FunctionKeys[0];

// Line select keys beside the display: 1L to 6L, then 1R to 6R.
constexpr int LineSelectCount = 12;
constexpr KeyRect LineSelectKey(int index) {
  const int row = index % 6;
  return {index < 6 ? 6 : 488, 93 + 40 * row, 31, 22};
}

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
    {{195, 378, 54, 37}, "CLB"},  {{263, 378, 54, 37}, "CRZ"},      {{332, 378, 54, 37}, "DES"},
    {{263, 428, 54, 37}, "HOLD"}, {{61, 478, 54, 37}, "N1\nLIMIT"}, {{128, 478, 54, 37}, "FIX"},
    {{404, 428, 58, 37}, "EXEC"},
};

// The brightness knob, right of the first row of function keys.
constexpr int BrightnessKnobX = 433;
constexpr int BrightnessKnobY = 396;
constexpr int BrightnessKnobRadius = 17;

// The screen's texts, all in one green.
constexpr uint32_t TextColour = 0x14E614;  // 0xRRGGBB
constexpr faces::TextPoint PageNumberAt{390, 36};
constexpr float CentreX = 262;
// Entry boxes: four on the left from leftDataX, four on the right ending
// near this x.
constexpr float RightBoxesEndX = 458;
// Row 1 left highlight: a bar six large characters wide.
constexpr const char* HighlightWidthText = "XXXXXX";

constexpr faces::FaceLayout CduLayout{
    exchange::Layout::Boeing,
    exchange::boeing::TypedChar,
    exchange::boeing::ClearKey,
    exchange::boeing::DeleteKey,
    PictureWidth,
    PictureHeight,
    {LetterBlock, LetterRows, LetterColumns, LetterLabels, LetterSends},
    {NumberBlock, NumberRows, NumberColumns, NumberLabels, NumberSends},
    FlagKeys,
    {.title = {262, 36},
     .notOperational = {262, 36},
     .scratchpad = {75, 338},
     .dataTop = 105,
     .labelTop = 86,
     .rowStep = 40,
     .leftDataX = 57,
     .leftLabelX = 67,
     .rightDataX = 468,
     .rightLabelX = 458},
};
static_assert(CduLayout.KeysMatchUnit(), "every flag key of the unit once on the face, by its name");

}  // namespace boeing
