// Click spots and image spots: rectangles in picture pixels.
#pragma once

#include <QImage>

namespace display {

class ExtPanel;

// Button masks of mouse messages.
namespace button {
constexpr int LeftUp = 1;
constexpr int RightUp = 4;
constexpr int WheelAway = 8;
constexpr int WheelToward = 16;
}  // namespace button

// The rectangle runs from x to x + width and from y to y + height, both ends
// included.
struct ClickSpot {
  int x, y, width, height;
  void (*callback)(ExtPanel& panel, int buttonMask);
  int buttonMask;
};

// An image drawn at its own size at (x, y) in picture pixels.
struct ImageSpot {
  QImage image;
  float x, y, width, height;
};

}  // namespace display
