// What a unit shows it is connected to, in the words its title bar has
// always used. Every client decides it the same way: the desktop faces, the
// web page's status line.
#pragma once

#include "platform/exchange/publishedscreen.h"

namespace exchange {

// Decided anew on every poll.
enum class DisplayState { NoConnection, GaugeNotLoaded, WrongGauge, Connected, Operational };

const char* StatusWord(DisplayState state);

// A status byte other than 0 and 1 under the unit's own identifier is
// "Connected": the gauge is there but does not say it is operational.
DisplayState DecideState(bool linkOpen, const GaugeStatusCopy& gauge, Layout ownLayout);

}  // namespace exchange
