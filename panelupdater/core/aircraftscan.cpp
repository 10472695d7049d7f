#include "panelupdater/core/aircraftscan.h"

#include <sys/stat.h>
#include <algorithm>
#include <filesystem>

#include "panelupdater/core/profilekeys.h"
#include "panelupdater/core/textorder.h"
#include "platform/simfolder/aircraftfolders.h"
#include "platform/simfolder/panelfolder.h"
#include "platform/simfolder/pathcase.h"
#include "platform/winapi/debugoutput.h"
#include "platform/winapi/profile.h"

namespace panelupdater {

namespace {

// A panel alias is taken as the file system takes it: blanks kept, and ".."
// may leave the category folder.
constexpr simfolder::PathRules AliasPathRules{.trimParts = false, .stayInsideBase = false};

// The path of relative under folder, found without case; empty when missing.
std::string FindPathIgnoringCase(const std::string& folder, const std::string& relative,
                                 simfolder::PathRules rules = {}) {
  return simfolder::ResolveNoCase(folder, relative, rules).value_or(std::filesystem::path()).string();
}

// The profile functions read a file that is not there as one without the
// key, so this reading never has a problem.
common::Parsed<std::optional<simfolder::PanelAlias>> ReadAlias(const std::filesystem::path& panelCfg) {
  std::optional<std::string> alias = ReadKey(panelCfg.string(), "fltsim", "alias");
  if (!alias) return std::nullopt;
  return simfolder::PanelAlias{std::move(*alias)};
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void ReadAircraftConfig(const std::string& aircraftRoot, const std::string& aircraftFolder, AircraftList& list) {
  std::string config = FindPathIgnoringCase(aircraftFolder, "aircraft.cfg");
  if (config.empty()) return;
  // One level: the panel an alias names is taken as it is.
  const simfolder::AliasRules aliasRules{.maxDepth = 1,
                                         .refuseAtDepth = false,
                                         .bases = {aircraftRoot},
                                         .pathRules = AliasPathRules,
                                         .mayNameFile = false};
  for (int n = 0; !list.full(); ++n) {
    std::string section = "fltsim." + std::to_string(n);
    if (!ReadKey(config, section, "title")) return;  // later sections are not read

    std::string panelFolder = simfolder::PanelFolderName(ReadKey(config, section, "panel").value_or(""));
    std::string panelFile = FindPathIgnoringCase(aircraftFolder, panelFolder + "/panel.cfg");
    const auto aliased = simfolder::FollowPanelAliases(panelFile, aliasRules, ReadAlias);
    panelFile = aliased ? aliased->string() : std::string();
    if (!IsFile(panelFile)) continue;

    std::optional<std::string> manufacturer = ReadKey(config, section, "ui_manufacturer");
    std::optional<std::string> model = ReadKey(config, section, "ui_type");
    std::optional<std::string> variation = ReadKey(config, section, "ui_variation");
    if (!manufacturer || !model || !variation) continue;
    list.Add({*manufacturer, *model, *variation, aircraftFolder, panelFile});
  }
}

void ScanAircraftLibrary(const std::string& simulatorFolder, AircraftList& list, const StopRequested& stopRequested) {
  if (simulatorFolder.empty()) return;
  // Each aircraft.cfg is read once, not once per key.
  winapi::ProfileReadCache cache;
  std::string simObjects = FindPathIgnoringCase(simulatorFolder, "SimObjects");
  if (simObjects.empty()) return;
  // Folders in the order Windows lists them.
  simfolder::ForEachAircraftFolder(
      simObjects, LessIgnoringCase, [&](const std::filesystem::path& category, const std::filesystem::path& aircraft) {
        if (stopRequested && stopRequested()) return true;
        if (list.full()) {
          winapi::OutputDebugStringA("Aircraft list full, the rest of the library is not listed");
          return true;
        }
        const std::string aircraftFolder = aircraft.string();
        winapi::OutputDebugStringA(("Searching aircraft.cfg in " + aircraftFolder).c_str());
        ReadAircraftConfig(category.string(), aircraftFolder, list);
        return false;
      });
}

}  // namespace panelupdater
