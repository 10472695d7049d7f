/*
 * Turns a panel= value into a panel folder name and follows a panel.cfg's alias chain. At each
 * step the caller's function reads the alias, AliasTarget resolves it against the bases in order,
 * and the chain moves on to the panel.cfg it names. The walk ends when a file names no alias or
 * when maxDepth hops have been made.
 */
#include "platform/simfolder/panelfolder.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace simfolder {

std::string PanelFolderName(std::string_view panelValue) {
  // A "//" anywhere takes precedence over an earlier ';': "2;x // y" is cut at index 4 to "2;x ",
  // which gives "panel.2;x".
  size_t cut = panelValue.find("//");
  if (cut == std::string_view::npos) cut = panelValue.find(';');
  std::string value(panelValue.substr(0, cut));
  std::erase_if(value, [](char c) { return c == ' ' || c == '\t'; });
  return value.empty() ? "panel" : "panel." + value;
}

namespace {

// Only the first base where the alias resolves counts, and later bases are never tried. A folder
// hit must hold a regular panel.cfg (matched ignoring case), and a file hit is taken only when
// mayNameFile is set.
std::optional<fs::path> AliasTarget(const std::string& alias, const AliasRules& rules) {
  std::error_code error;
  for (const fs::path& base : rules.bases) {
    const std::optional<fs::path> target = ResolveNoCase(base, alias, rules.pathRules);
    if (!target) continue;
    if (fs::is_directory(*target, error)) {
      const std::optional<fs::path> panelCfg = FindNoCase(*target, "panel.cfg");
      return panelCfg && fs::is_regular_file(*panelCfg, error) ? panelCfg : std::nullopt;
    }
    return rules.mayNameFile && fs::is_regular_file(*target, error) ? target : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

common::Parsed<fs::path> FollowPanelAliases(fs::path panelCfg, const AliasRules& rules,
                                            const ReadPanelAlias& readAlias) {
  for (int depth = 0; depth < rules.maxDepth; ++depth) {
    const common::Parsed<std::optional<PanelAlias>> alias = readAlias(panelCfg);
    if (!alias) return alias.problem();
    if (!*alias) return panelCfg;
    const PanelAlias& named = **alias;
    const std::optional<fs::path> target = AliasTarget(named.value, rules);
    if (!target) {
      return common::Problem{.path = panelCfg.string(),
                             .line = size_t(named.line),
                             .reason = "panel alias '" + named.value + "' not found"};
    }
    panelCfg = *target;
  }
  // With maxDepth 1, the panel.cfg named by the first alias is returned unread. With maxDepth 0 or
  // less, the loop never runs.
  if (!rules.refuseAtDepth) return panelCfg;
  return common::Problem{.path = panelCfg.string(),
                         .reason = "panel aliases loop or go deeper than " + std::to_string(rules.maxDepth)};
}

}  // namespace simfolder
