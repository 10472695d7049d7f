// SIGINT and SIGTERM close the program's windows as the close box would, so a
// display stopped from a terminal or by its launcher still saves its
// settings.
#pragma once

namespace display {

void CloseWindowsOnQuitSignals();

}  // namespace display
