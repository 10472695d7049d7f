// SIGINT and SIGTERM close the program's windows as the close box would, so a
// display stopped from a terminal or by its launcher still saves its
// settings.
#pragma once

namespace display {

void CloseWindowsOnQuitSignals();

// The same signals run `action` on the main thread instead (a program
// without windows quits its event loop there).
void OnQuitSignals(void (*action)());

}  // namespace display
