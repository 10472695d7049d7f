// The display's settings in its section of ExtKestrane.cfg: nine decimal
// integers and the unit's side, read at start and written at exit.
#pragma once

#include <climits>
#include <string>

#include "common/unitside.h"

namespace display {

// The system's "let the window manager choose" position.
constexpr int DefaultWindowPosition = INT_MIN;
constexpr int MinimumTimerPeriodMs = 5;

struct DisplaySettings {
  int windowPosX = DefaultWindowPosition;
  int windowPosY = 0;
  int windowWidth = 400;
  int windowHeight = 500;
  int menuVisible = 1;
  int alwaysOnTop = 0;
  int noBorder = 0;
  int rotation = 0;
  int timerPeriodMs = 20;
  // Side=L|R: which unit of a two-unit cockpit the display is. Written only
  // once it was in the file or chosen, so a one-unit cockpit's file stays
  // as it was.
  common::UnitSide side = common::UnitSide::L;
  bool sideWritten = false;
};

// The configuration file in the app-data folder, or the bare file name when
// there is no such folder (then relative to the working directory).
std::string ConfigurationPath();

// The key's value as by "%d"; the default when the key is absent or its text
// does not start with an integer.
int ReadSetting(const std::string& path, const std::string& section, const char* key, int defaultValue);

// All nine keys in their order, with the timer period raised to its minimum.
DisplaySettings LoadSettings(const std::string& path, const std::string& section);

struct WindowRect {
  int left, top, right, bottom;
};

// Position and size only when both edges are on screen; the other five
// keys always, and the side once it is written. False when the file could not be written.
bool SaveSettings(const std::string& path, const std::string& section, const DisplaySettings& settings,
                  const WindowRect& outer);

}  // namespace display
