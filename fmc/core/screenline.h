// One line of the FMC screen, and the colours the pages paint it with.
#pragma once

#include <cstdint>
#include <vector>

namespace fmc {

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
