// Brightness scales what the screen shows; the pages' colours stay as set.
#include <algorithm>

#include "fmc/core/fmc.h"

namespace fmc {

namespace {

// Each of red, green and blue times the brightness, kept between 10 and
// 255 so that no line goes fully dark.
uint32_t ScaleByBrightness(uint32_t colour, float brightness) {
  uint32_t scaled = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    float channel = static_cast<float>((colour >> shift) & 0xFF) * brightness;
    channel = std::clamp(channel, 10.0f, 255.0f);
    scaled |= static_cast<uint32_t>(channel) << shift;
  }
  return scaled;
}

}  // namespace

uint32_t FMC::ScaleColour(uint32_t colour) { return ScaleByBrightness(colour, brightness); }

void FMC::ApplyBrightness() {
  for (ScreenLine& line : dataLines) line.shownColour = ScaleColour(line.colour);
  for (ScreenLine& line : labelLines) line.shownColour = ScaleColour(line.colour);
  for (ScreenColour& colour : screenColours) colour.shownColour = ScaleColour(colour.colour);
}

void FMC::AdjustBrightness(float delta) {
  brightness += delta;
  if (brightness >= MaxBrightness) brightness = MaxBrightness;
  if (brightness <= 0.0f) brightness = 0.0f;
  ApplyBrightness();
}

}  // namespace fmc
