// Finding the simulator folder's files as a case-blind system would, and
// walking its aircraft folders.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/simfolder/aircraftfolders.h"
#include "platform/simfolder/pathcase.h"

namespace simfolder {
namespace {

namespace fs = std::filesystem;
using common::testing::TempFolder;

TEST(PathCase, FindsPartsWithoutCaseAndStaysInsideTheBase) {
  TempFolder root;
  const fs::path base = root.Path();
  root.Write("SimObjects/Airplanes/B738/Panel/Panel.CFG", "");
  const auto found = ResolveNoCase(base, "simobjects\\AIRPLANES/b738\\panel\\panel.cfg");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, base / "SimObjects/Airplanes/B738/Panel/Panel.CFG");
  EXPECT_FALSE(ResolveNoCase(base / "SimObjects", "..\\SimObjects"));
  EXPECT_FALSE(ResolveNoCase(base, "SimObjects/Helicopters"));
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
  const PathRules asWritten{.trimParts = false, .stayInsideBase = false};

  EXPECT_EQ(ResolveNoCase(airplanes, "Jet \\ panel\\panel.cfg"), airplanes / "Jet/panel/panel.cfg");
  EXPECT_FALSE(ResolveNoCase(airplanes, "Jet \\ panel\\panel.cfg", asWritten));

  EXPECT_FALSE(ResolveNoCase(airplanes, "..\\Other\\panel\\panel.cfg"));
  EXPECT_EQ(ResolveNoCase(airplanes, "..\\other\\PANEL\\panel.cfg", asWritten),
            airplanes / ".." / "Other/panel/panel.cfg");
  EXPECT_FALSE(ResolveNoCase(airplanes, "..\\Missing\\panel.cfg", asWritten));
}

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
TEST(AircraftFolders, WalksCategoriesAndAircraftInTheOrderGiven) {
  TempFolder root;
  for (const char* folder : {"Airplanes/b737", "Airplanes/A_320", "Airplanes/AB", "Rotorcraft/Bell"}) {
    fs::create_directories(root.Path() / folder);
  }
  root.Write("Airplanes/readme.txt", "x");
  root.Write("notes.txt", "x");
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
  EXPECT_EQ(walk(std::less<std::string>(), 0),
            (std::vector<std::string>{"Airplanes/AB", "Airplanes/A_320", "Airplanes/b737", "Rotorcraft/Bell"}));
  EXPECT_EQ(walk(ignoringCase, 0),
            (std::vector<std::string>{"Airplanes/A_320", "Airplanes/AB", "Airplanes/b737", "Rotorcraft/Bell"}));
  EXPECT_EQ(walk(std::less<std::string>(), 2), (std::vector<std::string>{"Airplanes/AB", "Airplanes/A_320"}));
}

}  // namespace
}  // namespace simfolder
