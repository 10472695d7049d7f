#include "display/shell/displaysettings.h"

#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "display/shell/trace.h"
#include "platform/winapi/knownfolders.h"
#include "platform/winapi/profile.h"

namespace display {

namespace {

constexpr const char* FileName = "ExtKestrane.cfg";
// Returned for an absent key; the misspelling is the system's own marker.
constexpr const char* Undefined = "<UNDEFINDED>";

// "%d" semantics: optional blanks, an optional sign, digits; anything after
// them is ignored. Out-of-range values are refused rather than wrapped.
bool ParseLeadingInt(const char* text, int* value) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') {
    ++text;
  }
  if (*text == '+' && text[1] >= '0' && text[1] <= '9') ++text;
  const char* end = text + std::strlen(text);
  auto [rest, error] = std::from_chars(text, end, *value);
  return error == std::errc() && rest != text;
}

}  // namespace

std::string ConfigurationPath() {
  std::string folder = winapi::AppDataFolder();
  if (folder.empty()) {
    Trace("Error in locating APP_DATA folder");
    return FileName;
  }
  return folder + "/" + FileName;
}

int ReadSetting(const std::string& path, const std::string& section, const char* key, int defaultValue) {
  char text[100];
  winapi::GetPrivateProfileStringA(section.c_str(), key, Undefined, text, sizeof text, path.c_str());
  if (std::strcmp(text, Undefined) == 0) return defaultValue;
  int value = 0;
  return ParseLeadingInt(text, &value) ? value : defaultValue;
}

DisplaySettings LoadSettings(const std::string& path, const std::string& section) {
  DisplaySettings defaults;
  DisplaySettings s;
  s.windowPosX = ReadSetting(path, section, "WindowPosX", defaults.windowPosX);
  s.windowPosY = ReadSetting(path, section, "WindowPosY", defaults.windowPosY);
  s.windowWidth = ReadSetting(path, section, "WindowWidth", defaults.windowWidth);
  s.windowHeight = ReadSetting(path, section, "WindowHeight", defaults.windowHeight);
  s.menuVisible = ReadSetting(path, section, "MenuVisible", defaults.menuVisible);
  s.alwaysOnTop = ReadSetting(path, section, "AlwaysOnTop", defaults.alwaysOnTop);
  s.noBorder = ReadSetting(path, section, "NoBorder", defaults.noBorder);
  s.rotation = ReadSetting(path, section, "Rotation", defaults.rotation);
  s.timerPeriodMs = ReadSetting(path, section, "TimerPeriod", defaults.timerPeriodMs);
  if (s.timerPeriodMs <= MinimumTimerPeriodMs) s.timerPeriodMs = MinimumTimerPeriodMs;
  char side[100];
  winapi::GetPrivateProfileStringA(section.c_str(), "Side", Undefined, side, sizeof side, path.c_str());
  if (std::strcmp(side, Undefined) != 0) {
    s.sideWritten = true;
    // Anything but R is the first unit, as a file without the key says.
    s.side = common::ParseSide(side).value_or(common::UnitSide::L);
  }
  return s;
}

bool SaveSettings(const std::string& path, const std::string& section, const DisplaySettings& settings,
                  const WindowRect& outer) {
  // The folder may not exist yet on a fresh account.
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) winapi::EnsureFolder(path.substr(0, slash));
  // One write for every key, so a crash never leaves a new position with
  // an old size.
  std::vector<std::pair<std::string, std::string>> entries;
  auto add = [&](const char* key, int value) { entries.emplace_back(key, std::to_string(value)); };
  if (outer.left >= 0 && outer.top >= 0) {
    add("WindowPosX", outer.left);
    add("WindowPosY", outer.top);
    add("WindowWidth", outer.right - outer.left);
    add("WindowHeight", outer.bottom - outer.top);
  }
  add("MenuVisible", settings.menuVisible);
  add("AlwaysOnTop", settings.alwaysOnTop);
  add("TimerPeriod", settings.timerPeriodMs);
  add("NoBorder", settings.noBorder);
  add("Rotation", settings.rotation);
  if (settings.sideWritten || settings.side != common::UnitSide::L) {
    entries.emplace_back("Side", std::string(1, common::SideLetter(settings.side)));
  }
  return winapi::WriteProfileEntries(path, section, entries);
}

}  // namespace display
