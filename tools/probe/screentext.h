// The published screen as terminal text: a 24-column picture of the unit.
#pragma once

#include <string>

#include "platform/exchange/publishedscreen.h"

namespace probe {

constexpr int ScreenColumns = 24;

// Title line, then per row its label line and data line with left, centre
// and right parts placed as on the unit, then the bottom line. Airbus lines
// end with the colours of their left and right parts.
std::string RenderScreen(exchange::Layout layout, const exchange::PublishedScreen& screen);

// "no gauge", "wrong layout (Airbus loaded)", "not operational", or empty
// when operational.
std::string StateText(exchange::GaugeState state, const exchange::GaugeStatusCopy& status);

}  // namespace probe
