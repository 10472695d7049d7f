// The console's own rows of the command table (sim/core/commandtable.h):
// what `help` lists first, which argument counts each accepts, the reply to
// a wrong count, and the handler. Components add their rows beside them.
#pragma once

#include <vector>

#include "sim/core/commandtable.h"

namespace sim {

class Console;
class GaugeHost;

// The rows in the order `help` lists them; they act on console, gauges and
// quit, which must outlive them.
std::vector<ConsoleCommand> ConsoleRows(Console& console, GaugeHost& gauges, bool& quit);

}  // namespace sim
