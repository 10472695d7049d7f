// The Boeing face's copy of the published screen and the list of fields one
// poll reads into it, in the order the poll reads them.
#pragma once

#include <array>
#include <cstdint>

#include "display/shell/exchangelink.h"

namespace boeing {

struct BoeingScreen {
  char scratchpad[30];
  char title[20];
  char pageNumber[10];
  char dataLines[12][20];   // 0..5 left rows 1..6, 6..11 right rows 1..6
  char labelLines[12][32];
  char centreLines[6][20];
  uint8_t highlightByte;
  bool row1Highlight;
};

constexpr int ScreenFieldCount = 3 + 2 * 12 + 6 + 1;

std::array<display::FieldRead, ScreenFieldCount> ScreenReadList(BoeingScreen& screen);

}  // namespace boeing
