// The unit in a terminal: the published screen in its colours, redrawn in
// place when it changes; keys typed here pressed on the unit through the
// key queue; a console line to the simulator.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/exchange/publishedscreen.h"
#include "platform/exchange/session.h"

namespace probe {

struct UnitOptions {
  exchange::Layout layout = exchange::Layout::Boeing;
  std::string consoleInput;  // empty: no simulator console
  std::string consoleLog;
};

// Runs until Ctrl+C or a stop signal; 0 then, 1 when the terminal cannot
// be used or the server refuses our key (or our lack of one).
int RunUnit(const exchange::SessionOptions& link, const UnitOptions& options, std::ostream& err);

}  // namespace probe
