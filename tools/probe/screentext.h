// The published screen as terminal text: a 24-column picture of the unit.
#pragma once

#include <string>
#include <string_view>

#include "platform/exchange/publishedscreen.h"

namespace probe {

constexpr int ScreenColumns = 24;

struct ScreenStyle {
  // The terminal takes UTF-8: the entry box byte 0x7F is drawn as a box
  // character, else as "#"; one column each either way.
  bool utf8 = true;
  // Each part in its colour on the unit (green on the Boeing unit, the line
  // colours on the Airbus one) instead of the colour names after the line.
  bool colour = false;
};

// Whether the locale (LC_ALL, else LC_CTYPE, else LANG) names UTF-8.
bool LocaleTakesUtf8();

// Title line, then per row its label line and data line with left, centre
// and right parts placed as on the unit, then the bottom line. Without
// colour, Airbus lines end with the colours of their left and right parts.
std::string RenderScreen(exchange::Layout layout, const exchange::PublishedScreen& screen, ScreenStyle style = {});

// "no gauge", "wrong layout (Airbus loaded)", "not operational", or empty
// when operational.
std::string StateText(exchange::GaugeState state, const exchange::GaugeStatusCopy& status);

}  // namespace probe
