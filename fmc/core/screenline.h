// One line of the FMC screen, where the lines sit, and the colours the pages
// paint it with.
#pragma once

#include <cstdint>
#include <vector>

namespace fmc {

// Both units number their lines and line select keys alike: rows 1..6 on the
// left are 0..5, on the right 6..11; a key and the lines beside it share the
// number. Pages name them as the keys are named, `Left(1)` for 1L and
// `Right(6)` for 6R.
constexpr uint32_t RowsPerSide = 6;
constexpr uint32_t ScreenLineCount = 2 * RowsPerSide;

constexpr uint32_t Left(uint32_t row) { return row - 1; }
constexpr uint32_t Right(uint32_t row) { return RowsPerSide + row - 1; }
constexpr bool IsLeftKey(uint32_t j) { return j < RowsPerSide; }
// The row (0..5) a line select key sits on, left or right.
constexpr uint32_t RowOfKey(uint32_t j) { return j % RowsPerSide; }

// Colours are 0x00BBGGRR, as the displays and the exchange block expect.
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Amber = 0x1496FF;
constexpr uint32_t LightGreen = 0x6EFF6E;

constexpr int ScreenLineTextSize = 52;  // 51 characters and the terminator

struct ScreenLine {
  char text[ScreenLineTextSize] = {};
  uint32_t colour = Green;
  uint32_t shownColour = Green;  // colour after brightness scaling
};

// A whole-screen colour: no text, the same scaling.
struct ScreenColour {
  uint32_t colour = 0;
  uint32_t shownColour = 0;
};

// Every line empty, in the colour a page set clears to.
inline void ClearLines(std::vector<ScreenLine>& lines, uint32_t colour) {
  for (ScreenLine& line : lines) {
    line.text[0] = '\0';
    line.colour = colour;
  }
}

}  // namespace fmc
