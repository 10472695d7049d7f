// Finding the simulator folder's files as a case-blind system would, and
// walking its aircraft folders.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/simfolder/aircraftfolders.h"
#include "platform/simfolder/panelfolder.h"
#include "platform/simfolder/pathcase.h"

namespace simfolder {
namespace {

namespace fs = std::filesystem;
using common::testing::TempFolder;

// Under the default rules, mixed separators and case resolve to the names on disk, and a missing
// part or a climb above the base gives null.
TEST(PathCase, FindsPartsWithoutCaseAndStaysInsideTheBase) {
  TempFolder root;
  const fs::path base = root.Path();
  root.Write("SimObjects/Airplanes/B738/Panel/Panel.CFG", "");
  // Both '\' and '/' split the parts, and each part differs in case from the folder it must find.
  const auto found = ResolveNoCase(base, "simobjects\\AIRPLANES/b738\\panel\\panel.cfg");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, base / "SimObjects/Airplanes/B738/Panel/Panel.CFG");
  // From SimObjects, '..' leaves the base, so the default rules refuse it even though the path
  // comes back to SimObjects.
  EXPECT_FALSE(ResolveNoCase(base / "SimObjects", "..\\SimObjects"));
  EXPECT_FALSE(ResolveNoCase(base, "SimObjects/Helicopters"));
  // A '..' that stays inside the base is allowed, and the result is the folder it lands on with no
  // '..' left.
  const auto sibling = ResolveNoCase(base / "SimObjects", "Airplanes/../Airplanes/B738");
  ASSERT_TRUE(sibling);
  EXPECT_EQ(*sibling, base / "SimObjects/Airplanes/B738");
}

// The two ways of reading a path's parts, each on the inputs where they differ.
TEST(PathCase, BlanksAndParentsFollowTheRulesGiven) {
  TempFolder root;
  const fs::path base = root.Path();
  root.Write("SimObjects/Airplanes/Jet/panel/panel.cfg", "");
  root.Write("SimObjects/Other/panel/panel.cfg", "");
  const fs::path airplanes = base / "SimObjects/Airplanes";
  // asWritten turns off both rules, so each input below is tried once under the defaults and once
  // as written.
  const PathRules asWritten{.trimParts = false, .stayInsideBase = false};

  // Trimming turns 'Jet ' and ' panel' into Jet and panel.
  EXPECT_EQ(ResolveNoCase(airplanes, "Jet \\ panel\\panel.cfg"), airplanes / "Jet/panel/panel.cfg");
  // Untrimmed, 'Jet ' matches no folder, so nothing is found.
  EXPECT_FALSE(ResolveNoCase(airplanes, "Jet \\ panel\\panel.cfg", asWritten));

  // The default refuses the climb out of Airplanes even though SimObjects/Other exists.
  EXPECT_FALSE(ResolveNoCase(airplanes, "..\\Other\\panel\\panel.cfg"));
  // As written, '..' stays in the result, and the parts after it are still found without case.
  EXPECT_EQ(ResolveNoCase(airplanes, "..\\other\\PANEL\\panel.cfg", asWritten),
            airplanes / ".." / "Other/panel/panel.cfg");
  EXPECT_FALSE(ResolveNoCase(airplanes, "..\\Missing\\panel.cfg", asWritten));
}

// Kestrane.so and KESTRANE.so both exist, so each lookup must return its own exact spelling.
TEST(PathCase, PrefersTheExactNameAndFindsNothingInAMissingFolder) {
  TempFolder root;
  root.Write("Gauges/Kestrane.so", "a");
  root.Write("Gauges/KESTRANE.so", "b");
  EXPECT_EQ(FindNoCase(root.Path() / "Gauges", "KESTRANE.so"), root.Path() / "Gauges/KESTRANE.so");
  EXPECT_EQ(FindNoCase(root.Path() / "Gauges", "Kestrane.so"), root.Path() / "Gauges/Kestrane.so");
  EXPECT_FALSE(FindNoCase(root.Path() / "Missing", "Kestrane.so"));
}

// Every aircraft folder once, in the caller's order, files passed over, and
// the walk ends when the visitor says so.
TEST(PanelFolderName, CutsCommentsAndBlanks) {
  // Per the cases, blanks, tabs and text from '//' are dropped. ';' cuts only at the start or
  // after a blank, so 'a;b' keeps it. Inner blanks go ('v 2' gives panel.v2), and nothing left
  // gives plain panel.
  const struct {
    const char* value;
    const char* folder;
  } cases[] = {
      {"", "panel"},           {"2", "panel.2"},     {"2   // old panel", "panel.2"},
      {"2 ; old", "panel.2"},  {"// none", "panel"}, {"v 2", "panel.v2"},
      {"a;b//c", "panel.a;b"}, {";", "panel"},       {"\t3\t", "panel.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelFolderName(c.value), c.folder) << c.value;
}

// A reader as a profile reader would be: the alias= line of the file, its
// value trimmed, the line counted.
common::Parsed<std::optional<PanelAlias>> ReadAliasLine(const fs::path& panelCfg) {
  // The missing-file reason is what the Gone case expects its message to end with.
  std::ifstream in(panelCfg);
  if (!in) return common::Problem{.path = panelCfg.string(), .reason = "cannot read: no such file"};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Only a line that begins exactly with alias= counts, and the first one wins. number is
    // 1-based, which is why Missing's reason shows ':2'.
    if (line.rfind("alias=", 0) != 0) continue;
    // Six is the length of 'alias=', so value is what follows the equals sign, then stripped of
    // blanks at both ends.
    std::string value = line.substr(6);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return PanelAlias{value, number};
  }
  return std::nullopt;
}

// The simulator's chains and the panel updater's one level over the same
// panels, on the inputs where the rules part.
TEST(PanelAliases, FollowChainsAsDeepAsTheRulesSay) {
  TempFolder root;
  const fs::path simObjects = root.Path() / "SimObjects", airplanes = simObjects / "Airplanes";
  // Copy reaches Jet in two steps through Freighter, and Loop names itself. Up climbs out of
  // Airplanes, and File names the panel.cfg rather than its folder. Rooted is written from
  // SimObjects, Blank has spaces around a separator, and Empty names nothing.
  const std::pair<const char*, const char*> panels[] = {
      {"Jet", "[Window00]"},
      {"Freighter", "[fltsim]\nalias=Jet\\panel"},
      {"Copy", "; two steps\n[fltsim]\nalias=Freighter\\PANEL"},
      {"Loop", "[fltsim]\nalias=Loop\\panel"},
      {"Missing", "[fltsim]\nalias=Nowhere\\panel"},
      {"Up", "[fltsim]\nalias=..\\Other\\Plane\\panel"},
      {"File", "[fltsim]\nalias=Jet\\panel\\panel.cfg"},
      {"Rooted", "[fltsim]\nalias=Airplanes\\Jet\\panel"},
      {"Blank", "[fltsim]\nalias=Jet \\ panel"},
      {"Empty", "[fltsim]\nalias="},
  };
  for (const auto& [aircraft, text] : panels)
    root.Write("SimObjects/Airplanes/" + std::string(aircraft) + "/panel/panel.cfg", text);
  root.Write("SimObjects/Other/Plane/panel/panel.cfg", "[Window00]");

  // Simulator rules: depth 8, refused when reached, aliases tried against Airplanes then
  // SimObjects, parts trimmed and kept inside the base, and a file name accepted.
  const AliasRules simulator{
      .maxDepth = 8, .refuseAtDepth = true, .bases = {airplanes, simObjects}, .pathRules = {}, .mayNameFile = true};
  // The updater follows one step and keeps the panel it reached at that depth instead of refusing,
  // so Copy stops at Freighter and Loop at itself.
  const AliasRules updater{.maxDepth = 1,
                           .refuseAtDepth = false,
                           .bases = {airplanes},
                           .pathRules = {.trimParts = false, .stayInsideBase = false},
                           .mayNameFile = false};
  // With depth 2, a chain of two aliases is already refused, as the Copy case shows, while
  // Freighter's single alias passes.
  const AliasRules shortChains{
      .maxDepth = 2, .refuseAtDepth = true, .bases = {airplanes}, .pathRules = {}, .mayNameFile = false};
  const struct {
    const char* aircraft;
    const AliasRules& rules;
    const char* panel;  // relative to SimObjects; empty: refused
    const char* error;  // what the reason ends with
  } cases[] = {
      {"Jet", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Freighter", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Freighter", updater, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Copy", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Copy", updater, "Airplanes/Freighter/panel/panel.cfg", ""},
      {"Freighter", shortChains, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Copy", shortChains, "", "Jet/panel/panel.cfg: panel aliases loop or go deeper than 2"},
      {"Loop", simulator, "", "Loop/panel/panel.cfg: panel aliases loop or go deeper than 8"},
      {"Loop", updater, "Airplanes/Loop/panel/panel.cfg", ""},
      {"Missing", simulator, "", "Missing/panel/panel.cfg:2: panel alias 'Nowhere\\panel' not found"},
      {"Missing", updater, "", "Missing/panel/panel.cfg:2: panel alias 'Nowhere\\panel' not found"},
      {"Up", simulator, "", "panel alias '..\\Other\\Plane\\panel' not found"},
      {"Up", updater, "Other/Plane/panel/panel.cfg", ""},
      {"File", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"File", updater, "", "panel alias 'Jet\\panel\\panel.cfg' not found"},
      {"Rooted", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Rooted", updater, "", "not found"},
      {"Blank", simulator, "Airplanes/Jet/panel/panel.cfg", ""},
      {"Blank", updater, "", "not found"},
      {"Empty", updater, "", "panel alias '' not found"},
      {"Gone", simulator, "", "Gone/panel/panel.cfg: cannot read: no such file"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.aircraft) + " with depth " + std::to_string(c.rules.maxDepth);
    const auto panel = FollowPanelAliases(airplanes / c.aircraft / "panel/panel.cfg", c.rules, ReadAliasLine);
    if (*c.panel) {
      ASSERT_TRUE(panel) << what << ": " << panel.problem().Text();
      // Comparing weakly canonical paths lets the updater's result for Up, which keeps '..', equal
      // the plain path.
      EXPECT_EQ(fs::weakly_canonical(*panel), fs::weakly_canonical(simObjects / c.panel)) << what;
    } else {
      ASSERT_FALSE(panel) << what;
      // Only the end of the reason is checked, since its start holds the temporary folder's path.
      EXPECT_TRUE(panel.problem().Text().ends_with(c.error)) << what << ": " << panel.problem().Text();
    }
  }
}

TEST(AircraftFolders, WalksCategoriesAndAircraftInTheOrderGiven) {
  TempFolder root;
  // Three aircraft under Airplanes whose names sort differently by bytes and by lower case, and
  // one under Rotorcraft.
  for (const char* folder : {"Airplanes/b737", "Airplanes/A_320", "Airplanes/AB", "Rotorcraft/Bell"}) {
    fs::create_directories(root.Path() / folder);
  }
  // Plain files at both levels must be passed over.
  root.Write("Airplanes/readme.txt", "x");
  root.Write("notes.txt", "x");
  // The visitor returns true to end the walk. With stopAfter 0 the count never matches after a
  // push, so the walk runs to the end.
  const auto walk = [&](const NameOrder& order, size_t stopAfter) {
    std::vector<std::string> seen;
    ForEachAircraftFolder(root.Path(), order, [&](const fs::path& category, const fs::path& aircraft) {
      EXPECT_EQ(aircraft.parent_path(), category);
      seen.push_back(category.filename().string() + "/" + aircraft.filename().string());
      return seen.size() == stopAfter;
    });
    return seen;
  };
  const auto ignoringCase = [](const std::string& a, const std::string& b) {
    std::string x = a, y = b;
    for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : y) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return x < y;
  };
  // In byte order, upper case sorts before '_' and '_' before lower case, giving AB, A_320, b737;
  // Airplanes comes before Rotorcraft.
  EXPECT_EQ(walk(std::less<std::string>(), 0),
            (std::vector<std::string>{"Airplanes/AB", "Airplanes/A_320", "Airplanes/b737", "Rotorcraft/Bell"}));
  // Lowered, '_' sorts before 'b', so a_320 now comes before ab.
  EXPECT_EQ(walk(ignoringCase, 0),
            (std::vector<std::string>{"Airplanes/A_320", "Airplanes/AB", "Airplanes/b737", "Rotorcraft/Bell"}));
  // Stopping after two visits leaves Rotorcraft unvisited.
  EXPECT_EQ(walk(std::less<std::string>(), 2), (std::vector<std::string>{"Airplanes/AB", "Airplanes/A_320"}));
}

}  // namespace
}  // namespace simfolder
