// The display's section of ExtKestrane.cfg: defaults, the "%d" reading, the
// timer period's minimum and what an exit writes.
#include "display/shell/displaysettings.h"

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"

namespace display {
namespace {

using common::testing::ReadFileBytes;
using common::testing::TempFolder;

TEST(DisplaySettings, MissingFileGivesEveryDefault) {
  TempFolder folder;
  DisplaySettings s = LoadSettings(folder.File("ExtKestrane.cfg"), "KSTRN-Boeing");
  // windowPosX alone defaults to INT_MIN, while windowPosY defaults to 0, so the two position keys
  // do not share one default.
  EXPECT_EQ(s.windowPosX, INT_MIN);
  EXPECT_EQ(s.windowPosY, 0);
  EXPECT_EQ(s.windowWidth, 400);
  EXPECT_EQ(s.windowHeight, 500);
  EXPECT_EQ(s.menuVisible, 1);
  EXPECT_EQ(s.alwaysOnTop, 0);
  EXPECT_EQ(s.noBorder, 0);
  EXPECT_EQ(s.rotation, 0);
  EXPECT_EQ(s.timerPeriodMs, 20);
}

// Each value is parsed the way "%d" parses it: leading blanks are skipped, one optional sign is
// allowed, and digits are read up to the first non-digit, so "300px" gives 300. No digits, a blank
// after the sign, two signs, or a number beyond int's range gives the fallback 400.
TEST(DisplaySettings, ValuesAreReadAsByPercentD) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"640", 640}, {"  77", 77},          {"-12", -12}, {"+9", 9},    {"300px", 300},       {"abc", 400},
      {"", 400},    {"<UNDEFINDED>", 400}, {"- 5", 400}, {"+-5", 400}, {"99999999999", 400},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder.Write("ExtKestrane.cfg", std::string("[KSTRN-Boeing]\nWindowWidth=") + c.text + "\n");
    // The fallback passed here is what comes back whenever the text cannot be read.
    EXPECT_EQ(ReadSetting(path, "KSTRN-Boeing", "WindowWidth", 400), c.expected) << c.text;
  }
}

// Section and key names match regardless of case, so "[kstrn-boeing]" with "windowwidth" is found
// for "KSTRN-Boeing". The Airbus section's 361 never leaks into the Boeing reading.
TEST(DisplaySettings, EachProgramReadsOnlyItsOwnSection) {
  TempFolder folder;
  std::string path =
      folder.Write("ExtKestrane.cfg", "[KSTRN-Airbus]\nWindowWidth=361\n[kstrn-boeing]\nwindowwidth=524\n");
  EXPECT_EQ(LoadSettings(path, "KSTRN-Boeing").windowWidth, 524);
  EXPECT_EQ(LoadSettings(path, "KSTRN-Airbus").windowWidth, 361);
}

// A period below 5, such as "0" or "-3", is raised to 5. An unreadable "x" keeps the default of 20
// rather than falling to the minimum.
TEST(DisplaySettings, TimerPeriodHasAMinimumOfFive) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"0", 5}, {"-3", 5}, {"5", 5}, {"6", 6}, {"20", 20}, {"x", 20}};
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder.Write("ExtKestrane.cfg", std::string("[KSTRN-Boeing]\nTimerPeriod=") + c.text + "\n");
    EXPECT_EQ(LoadSettings(path, "KSTRN-Boeing").timerPeriodMs, c.expected) << c.text;
  }
}

TEST(DisplaySettings, ExitWritesAllNineKeysInTheirOrder) {
  TempFolder folder;
  // SaveSettings must create the missing "kestrane" folder itself.
  std::string path = folder.File("kestrane/ExtKestrane.cfg");  // folder not there yet
  DisplaySettings s;
  s.menuVisible = 0;
  s.noBorder = 1;
  s.rotation = 90;
  s.timerPeriodMs = 5;
  // The rectangle is read as left, top, right, bottom: width 534 - 10 = 524 and height 840 - 20 =
  // 820.
  ASSERT_TRUE(SaveSettings(path, "KSTRN-Boeing", s, {10, 20, 534, 840}));
  // A new file gets "\n" line endings, and TimerPeriod comes before NoBorder.
  EXPECT_EQ(ReadFileBytes(path),
            "[KSTRN-Boeing]\n"
            "WindowPosX=10\n"
            "WindowPosY=20\n"
            "WindowWidth=524\n"
            "WindowHeight=820\n"
            "MenuVisible=0\n"
            "AlwaysOnTop=0\n"
            "TimerPeriod=5\n"
            "NoBorder=1\n"
            "Rotation=90\n");
}

TEST(DisplaySettings, WindowOffTheScreenKeepsThePreviousPlace) {
  const std::string before =
      "; placed by hand\r\n"
      "[KSTRN-Boeing]\r\n"
      "WindowPosX=100\r\n"
      "WindowPosY=50\r\n"
      "WindowWidth=400\r\n"
      "WindowHeight=500\r\n"
      "[KSTRN-Airbus]\r\n"
      "WindowPosX=7\r\n";
  // A negative left edge (-8) or top edge (-1) counts as off the screen.
  for (WindowRect outer : {WindowRect{-8, 30, 500, 600}, WindowRect{30, -1, 500, 600}}) {
    TempFolder folder;
    std::string path = folder.Write("ExtKestrane.cfg", before);
    ASSERT_TRUE(SaveSettings(path, "KSTRN-Boeing", DisplaySettings{}, outer));
    // The position and size keep their earlier values 100, 50, 400, 500 rather than those of the
    // outer rectangle. The remaining keys are added inside the Boeing section, ahead of the Airbus
    // one. The "\r\n" endings, the leading comment and the other section stay byte for byte.
    EXPECT_EQ(ReadFileBytes(path),
              "; placed by hand\r\n"
              "[KSTRN-Boeing]\r\n"
              "WindowPosX=100\r\n"
              "WindowPosY=50\r\n"
              "WindowWidth=400\r\n"
              "WindowHeight=500\r\n"
              "MenuVisible=1\r\n"
              "AlwaysOnTop=0\r\n"
              "TimerPeriod=20\r\n"
              "NoBorder=0\r\n"
              "Rotation=0\r\n"
              "[KSTRN-Airbus]\r\n"
              "WindowPosX=7\r\n");
  }
}

// Side=L|R picks the unit; a file without the key is side L and is written
// back without it, so a one-unit cockpit's file does not change.
TEST(DisplaySettings, TheSideIsReadAndWrittenOnlyOnceChosen) {
  // "Side=r" reads as R, and an unknown "Side=X" reads as L. Any Side line present is written back
  // in upper case.
  struct Case {
    const char* line;  // in the section, or none
    common::UnitSide side;
    const char* written;  // the Side line written back, or none
  } cases[] = {
      {nullptr, common::UnitSide::L, nullptr},   {"Side=R", common::UnitSide::R, "Side=R"},
      {"Side=r", common::UnitSide::R, "Side=R"}, {"Side=L", common::UnitSide::L, "Side=L"},
      {"Side=X", common::UnitSide::L, "Side=L"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path =
        folder.Write("ExtKestrane.cfg", std::string("[KSTRN-Boeing]\n") + (c.line ? std::string(c.line) + "\n" : ""));
    const DisplaySettings s = LoadSettings(path, "KSTRN-Boeing");
    EXPECT_EQ(s.side, c.side) << (c.line ? c.line : "no line");
    // {-1, -1, 0, 0} is off the screen, so this save does not take its place from the rectangle.
    ASSERT_TRUE(SaveSettings(path, "KSTRN-Boeing", s, {-1, -1, 0, 0}));
    const std::string file = ReadFileBytes(path);
    if (c.written) {
      EXPECT_NE(file.find(std::string(c.written) + "\n"), std::string::npos) << file;
    } else {
      EXPECT_EQ(file.find("Side"), std::string::npos) << file;
    }
  }
  // Chosen in the dialog on a file that had no side.
  TempFolder folder;
  // The file does not exist here, so the side must survive a first save and reload unchanged.
  const std::string path = folder.File("ExtKestrane.cfg");
  DisplaySettings s;
  s.side = common::UnitSide::R;
  ASSERT_TRUE(SaveSettings(path, "KSTRN-Airbus", s, {-1, -1, 0, 0}));
  EXPECT_EQ(LoadSettings(path, "KSTRN-Airbus").side, common::UnitSide::R);
}

TEST(DisplaySettings, UnwritableFileIsReported) {
  TempFolder folder;
  // A plain file where the folder should be makes creating the folder fail, and SaveSettings
  // returns false.
  folder.Write("blocker", "a file where the folder should be");
  EXPECT_FALSE(
      SaveSettings(folder.File("blocker/ExtKestrane.cfg"), "KSTRN-Boeing", DisplaySettings{}, {0, 0, 400, 500}));
}

TEST(DisplaySettings, PathIsInTheAppDataFolder) {
  TempFolder folder;
  ::setenv("XDG_CONFIG_HOME", folder.Path().string().c_str(), 1);
  // The path is built from XDG_CONFIG_HOME followed by "/kestrane/ExtKestrane.cfg".
  EXPECT_EQ(ConfigurationPath(), folder.Path().string() + "/kestrane/ExtKestrane.cfg");
}

}  // namespace
}  // namespace display
