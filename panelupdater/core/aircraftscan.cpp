#include "panelupdater/core/aircraftscan.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "panelupdater/core/pathcase.h"
#include "panelupdater/core/profilekeys.h"
#include "panelupdater/core/textorder.h"
#include "platform/winapi/debugoutput.h"
#include "platform/winapi/profile.h"

namespace panelupdater {

namespace {

// The folder's entries but "." and "..", in the order Windows lists them.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string PanelFolderName(const std::string& panelValue) {
  std::string value = panelValue;
  size_t cut = value.find("//");
  if (cut == std::string::npos) cut = value.find(';');
  if (cut != std::string::npos) value.resize(cut);
  std::erase_if(value, [](char c) { return c == ' ' || c == '\t'; });
  return value.empty() ? "panel" : "panel." + value;
}

void ReadAircraftConfig(const std::string& aircraftRoot, const std::string& aircraftFolder,
                        AircraftList& list) {
  std::string config = FindPathIgnoringCase(aircraftFolder, "aircraft.cfg");
  if (config.empty()) return;
  for (int n = 0; !list.full(); ++n) {
    std::string section = "fltsim." + std::to_string(n);
    if (!ReadKey(config, section, "title")) return;  // later sections are not read

    std::string panelFolder = PanelFolderName(ReadKey(config, section, "panel").value_or(""));
    std::string panelFile = FindPathIgnoringCase(aircraftFolder, panelFolder + "/panel.cfg");
    if (std::optional<std::string> alias = ReadKey(panelFile, "fltsim", "alias")) {
      panelFile = FindPathIgnoringCase(aircraftRoot, *alias + "/panel.cfg");
    }
    if (!IsFile(panelFile)) continue;

    std::optional<std::string> manufacturer = ReadKey(config, section, "ui_manufacturer");
    std::optional<std::string> model = ReadKey(config, section, "ui_type");
    std::optional<std::string> variation = ReadKey(config, section, "ui_variation");
    if (!manufacturer || !model || !variation) continue;
    list.Add({*manufacturer, *model, *variation, aircraftFolder, panelFile});
  }
}

void ScanAircraftLibrary(const std::string& simulatorFolder, AircraftList& list,
                         const StopRequested& stopRequested) {
  if (simulatorFolder.empty()) return;
  // Each aircraft.cfg is read once, not once per key.
  winapi::ProfileReadCache cache;
  std::string simObjects = FindPathIgnoringCase(simulatorFolder, "SimObjects");
  if (simObjects.empty()) return;
  for (const std::string& category : ListFolder(simObjects)) {
    std::string aircraftRoot = simObjects + "/" + category;
    for (const std::string& name : ListFolder(aircraftRoot)) {
      if (stopRequested && stopRequested()) return;
      if (list.full()) {
        winapi::OutputDebugStringA("Aircraft list full, the rest of the library is not listed");
        return;
      }
      std::string aircraftFolder = aircraftRoot + "/" + name;
      winapi::OutputDebugStringA(("Searching aircraft.cfg in " + aircraftFolder).c_str());
      ReadAircraftConfig(aircraftRoot, aircraftFolder, list);
    }
  }
}

}  // namespace panelupdater
