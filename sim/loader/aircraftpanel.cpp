/*
 * Finds an aircraft's panel.cfg from its title. It walks the aircraft.cfg files under SimObjects
 * and matches a [fltsim.N] title without regard to case. The matching section's panel key then
 * picks the panel folder, and any alias chain is followed to the panel.cfg finally used. Each
 * failure adds one problem line to errors and returns no panel. Problems from unreadable
 * aircraft.cfg files are collected on the way and added only when no title matched.
 */
#include "sim/loader/aircraftpanel.h"

#include <algorithm>
#include <system_error>

#include "common/problem.h"
#include "common/text.h"
#include "platform/simfolder/aircraftfolders.h"
#include "platform/simfolder/panelfolder.h"
#include "platform/simfolder/pathcase.h"
#include "platform/winapi/profiletext.h"
#include "sim/loader/cfgfile.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

using simfolder::FindNoCase;
using simfolder::ResolveNoCase;

// A chain of aliases longer than this is a loop.
constexpr int MaxAliasDepth = 8;
// How many known titles an "unknown title" message names.
constexpr size_t TitlesNamed = 6;

// The section is kept as an index because cfg is a copy of the visitor's CfgFile, so a pointer
// into the visitor's sections would not survive.
struct Found {
  fs::path aircraftFolder;
  CfgFile cfg;
  size_t fltsimIndex = 0;
  std::string title;
};

// Calls visit for each readable aircraft.cfg and passes visit's bool back to
// ForEachAircraftFolder. Unreadable ones go to missing when it is given.
template <typename Visit>
void ForEachAircraftCfg(const fs::path& root, std::vector<std::string>* missing, Visit visit) {
  const auto simObjects = FindNoCase(root, "SimObjects");
  if (!simObjects) return;
  // Folders in byte order, so the first of two equal titles is always the same.
  simfolder::ForEachAircraftFolder(
      *simObjects, std::less<std::string>(), [&](const fs::path&, const fs::path& aircraft) {
        const auto cfgPath = FindNoCase(aircraft, "aircraft.cfg");
        const common::Parsed<CfgFile> cfg =
            cfgPath ? ReadCfgFile(cfgPath->string())
                    : common::Problem{.path = (aircraft / "aircraft.cfg").string(), .reason = "missing"};
        if (!cfg) {
          if (missing) missing->push_back(cfg.problem().Text());
          return false;
        }
        return visit(aircraft, *cfg);
      });
}

// The panel.cfg at the end of an alias chain, or null with the reason. An
// alias is relative to the aircraft category (as installers write it) or to
// SimObjects, and names a panel folder or the panel.cfg itself.
std::optional<fs::path> FollowAliases(const fs::path& panelCfg, const fs::path& category, const fs::path& simObjects,
                                      std::vector<std::string>& errors) {
  // MaxAliasDepth bounds the chain, and an alias may be resolved against either the category
  // folder or SimObjects.
  const simfolder::AliasRules rules{.maxDepth = MaxAliasDepth,
                                    .refuseAtDepth = true,
                                    .bases = {category, simObjects},
                                    .pathRules = {},
                                    .mayNameFile = true};
  const auto readAlias = [](const fs::path& path) -> common::Parsed<std::optional<simfolder::PanelAlias>> {
    const auto cfg = ReadCfgFile(path.string());
    if (!cfg) return cfg.problem();
    const CfgSection* fltsim = cfg->Find("fltsim");
    const CfgEntry* alias = fltsim ? fltsim->Find("alias") : nullptr;
    // A missing or empty [fltsim] alias= yields nullopt, meaning "no alias: the chain ends here",
    // while a read failure returns a problem.
    if (!alias || alias->value.empty()) return std::nullopt;
    return simfolder::PanelAlias{alias->value, alias->line};
  };
  auto end = simfolder::FollowPanelAliases(panelCfg, rules, readAlias);
  if (!end) {
    errors.push_back(end.problem().Text());
    return std::nullopt;
  }
  return *std::move(end);
}

}  // namespace

std::optional<AircraftPanel> FindAircraftPanel(const fs::path& root, std::string_view title,
                                               std::vector<std::string>& errors) {
  const auto simObjects = FindNoCase(root, "SimObjects");
  if (!simObjects) {
    const common::Problem problem{.path = root.string(), .reason = "no SimObjects folder; is this a simulator folder?"};
    errors.push_back(problem.Text());
    return std::nullopt;
  }
  std::vector<std::string> missing;
  std::vector<std::string> titles;
  std::optional<Found> found;
  ForEachAircraftCfg(root, &missing, [&](const fs::path& aircraft, const CfgFile& cfg) {
    for (const CfgSection& section : cfg.sections) {
      if (!StartsWithNoCase(section.name, "fltsim.")) continue;
      const CfgEntry* entry = section.Find("title");
      if (entry) titles.push_back(entry->value);
      // The requested title is trimmed before the case-insensitive compare; stored values are
      // already trimmed by the cfg parser.
      if (entry && winapi::EqualIgnoringCase(entry->value, common::Trim(title))) {
        // The pointer difference gives the section's index, since the loop walks cfg.sections by
        // reference.
        found = Found{aircraft, cfg, static_cast<size_t>(&section - cfg.sections.data()), entry->value};
        return true;
      }
    }
    return false;
  });
  if (!found) {
    // Problems from unreadable folders are added only now, since they may be why the title was not
    // found.
    errors.insert(errors.end(), missing.begin(), missing.end());
    // Name a few of the titles there are, for the user who mistyped one.
    std::string known;
    // With 8 titles, for example, this lists the first six, each quoted, and then adds " and 2
    // more".
    for (size_t i = 0; i < titles.size() && i < TitlesNamed; ++i) known += (i ? ", '" : "'") + titles[i] + "'";
    if (titles.size() > TitlesNamed) known += " and " + std::to_string(titles.size() - TitlesNamed) + " more";
    // Where the titles were looked for first, as every other problem is reported.
    const common::Problem problem{
        .path = (*simObjects / "*" / "*" / "aircraft.cfg").string(),
        .reason = "unknown aircraft title '" + std::string(title) + "' (no [fltsim.N] title= has it; " +
                  (titles.empty() ? std::string("there are no aircraft") : "there are " + known) + ")"};
    errors.push_back(problem.Text());
    return std::nullopt;
  }

  const CfgSection& fltsim = found->cfg.sections[found->fltsimIndex];
  const CfgEntry* panelKey = fltsim.Find("panel");
  // An absent panel key is passed as an empty value, and PanelFolderName picks the folder from
  // that.
  const std::string panelFolder = simfolder::PanelFolderName(panelKey ? panelKey->value : "");
  // The problem points at the panel= line, or at the [fltsim.N] header when there is no such line.
  const int line = panelKey ? panelKey->line : fltsim.line;
  const fs::path cfgPath = found->cfg.path;
  std::optional<fs::path> panelCfg;
  if (auto folder = FindNoCase(found->aircraftFolder, panelFolder)) panelCfg = FindNoCase(*folder, "panel.cfg");
  if (!panelCfg) {
    const common::Problem problem{
        .path = cfgPath.string(),
        .line = size_t(line),
        .reason = "panel.cfg missing: " + (found->aircraftFolder / panelFolder / "panel.cfg").string()};
    errors.push_back(problem.Text());
    return std::nullopt;
  }
  // The category is the aircraft folder's parent. A failing chain has already added its problem,
  // so nothing more is pushed here.
  panelCfg = FollowAliases(*panelCfg, found->aircraftFolder.parent_path(), *simObjects, errors);
  if (!panelCfg) return std::nullopt;
  // panelCfg is the end of the alias chain, while title, aircraftFolder and aircraftCfg still
  // describe the aircraft whose title matched.
  return AircraftPanel{found->title, found->aircraftFolder, cfgPath, *panelCfg};
}

}  // namespace sim
