// An aircraft's panel: the folder its [fltsim.N] panel= value names, and the
// [fltsim] alias= chain by which a panel.cfg borrows another aircraft's.
// kestrane-sim and the panel updater both read panels through here, each
// with its own file reading and its own depth.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "platform/simfolder/pathcase.h"

namespace simfolder {

// "" -> "panel", "2" -> "panel.2", "2 // old panel" -> "panel.2": cut at the
// first "//" or else the first ';', every blank and tab removed.
std::string PanelFolderName(std::string_view panelValue);

// The alias= of a panel.cfg's [fltsim] section, as the caller's own file
// reading finds it; line is 0 when that reading does not count lines.
struct PanelAlias {
  std::string value;
  int line = 0;
};
// None when the file names no alias; a problem when it cannot be read, which
// FollowPanelAliases passes on as it is.
using ReadPanelAlias = std::function<common::Parsed<std::optional<PanelAlias>>(const std::filesystem::path& panelCfg)>;

struct AliasRules {
  // How many aliases are followed, and what happens once that many have
  // been: the chain is refused as a loop (the simulator, which follows
  // chains shorter than that), or the panel.cfg reached is taken as it is,
  // without reading it (the panel updater, one level).
  int maxDepth = 8;
  bool refuseAtDepth = true;
  // Where an alias is looked for, in this order (the aircraft's category
  // folder, then SimObjects), and how its parts are read.
  std::vector<std::filesystem::path> bases;
  PathRules pathRules;
  // An alias names a panel folder; the simulator also takes the panel.cfg
  // itself.
  bool mayNameFile = false;
};

// The panel.cfg at the end of panelCfg's alias chain, or the problem
// ("path:line: panel alias 'X' not found", ...).
common::Parsed<std::filesystem::path> FollowPanelAliases(std::filesystem::path panelCfg, const AliasRules& rules,
                                                         const ReadPanelAlias& readAlias);

}  // namespace simfolder
