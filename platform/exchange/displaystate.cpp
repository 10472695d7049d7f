/*
 * Turns a link state and the gauge's published status into one of five display states, and each
 * state into the words a title bar shows. A closed link decides the state by itself; otherwise
 * StateOf decides how the gauge's copy relates to the unit's own layout.
 */
#include "platform/exchange/displaystate.h"

namespace exchange {

// The empty string after the switch is returned only for a value outside the enum.
const char* StatusWord(DisplayState state) {
  switch (state) {
    case DisplayState::NoConnection: return "No FSUIPC Connection";
    case DisplayState::GaugeNotLoaded: return "Gauge not loaded";
    case DisplayState::WrongGauge: return "Wrong Gauge Loaded";
    case DisplayState::Connected: return "Connected";
    case DisplayState::Operational: return "Operational";
  }
  return "";
}

DisplayState DecideState(bool linkOpen, const GaugeStatusCopy& gauge, Layout ownLayout) {
  // The gauge copy is looked at only once the link is open.
  if (!linkOpen) return DisplayState::NoConnection;
  switch (StateOf(gauge, ownLayout)) {
    case GaugeState::NoGauge: return DisplayState::GaugeNotLoaded;
    case GaugeState::WrongLayout: return DisplayState::WrongGauge;
    case GaugeState::NotOperational: return DisplayState::Connected;
    case GaugeState::Operational: return DisplayState::Operational;
  }
  // A GaugeState outside the enum is shown as no gauge loaded.
  return DisplayState::GaugeNotLoaded;
}

}  // namespace exchange
