// What the terminal unit shows, as lines, and how they go to the terminal:
// redrawn in place, each line cut to the window, nothing scrolled.
#pragma once

#include <string>
#include <vector>

#include "tools/probe/unit/rawterminal.h"

namespace probe {

// The columns a line takes on the terminal: SGR escapes take none, a UTF-8
// character one.
int VisibleColumns(const std::string& line);
// The line cut to `columns`, its colour ended when cut inside it.
std::string CutToColumns(const std::string& line, int columns);

// The frame from the top left corner: each line cut to the window and
// cleared to its end, the rest of the window cleared below, at most `rows`.
std::string InPlaceFrame(const std::vector<std::string>& lines, TerminalSize size);

}  // namespace probe
