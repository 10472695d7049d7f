/*
 * Tests locating and saving the simulator folder. FindSimulatorFolder prefers FSXDir from the
 * settings file, with key names read regardless of case, over the registry value, and gives an
 * empty result with neither or with no settings path. HoldsSimulator accepts a folder only if it
 * holds a file named fsx.exe in any case. SaveSimulatorFolder writes FSXDir after the keys already
 * there, without a trailing slash. The fixture points XDG_CONFIG_HOME into the fixture so settings
 * stay inside it.
 */
#include "panelupdater/core/simulatorfolder.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "panelupdater/tests/simfixture.h"
#include "platform/winapi/registry.h"

namespace panelupdater {
namespace {

using common::testing::ReadFileBytes;
using common::testing::SimRoot;

// Points the app-data folder into the fixture for the length of a test.
class SimulatorFolder : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", sim_.File("config").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  std::string settings() const { return sim_.File("config/kestrane/PanelUpdater.cfg"); }
  SimRoot sim_;
};

TEST_F(SimulatorFolder, SettingsFileBeforeRegistry) {
  // The settings path follows XDG_CONFIG_HOME, ending in kestrane/PanelUpdater.cfg.
  EXPECT_EQ(SettingsFilePath(), settings());
  struct Case {
    const char* name;
    const char* settingsText;  // nullptr: no settings file
    const char* registry;      // nullptr: no registry value
    const char* expected;
  } cases[] = {
      {"settings win", "[GENERAL]\r\nLastUsedVer=FSX\r\nFSXDir=/from/settings\r\n", "/from/registry", "/from/settings"},
      {"key case ignored", "[general]\nfsxdir=/from/settings\n", "/from/registry", "/from/settings"},
      {"no entry", "[GENERAL]\nLastUsedVer=FSX\n", "/from/registry", "/from/registry"},
      {"no file", nullptr, "/from/registry", "/from/registry"},
      {"nothing", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // The whole config folder is removed before each case, so an earlier case's settings file
    // cannot decide a later one.
    std::filesystem::remove_all(sim_.File("config"));
    if (c.settingsText) sim_.Write("config/kestrane/PanelUpdater.cfg", c.settingsText);
    if (c.registry) {
      ASSERT_TRUE(winapi::WriteRegistryString(Fsx.registryKey, Fsx.registryValue, c.registry));
    }
    EXPECT_EQ(FindSimulatorFolder(settings(), Fsx), c.expected) << c.name;
  }
  // An empty settings path gives no folder at all, registry or not.
  EXPECT_EQ(FindSimulatorFolder("", Fsx), "");  // no settings path: no folder at all

  // 301 characters, past Windows' 260-character MAX_PATH, to show the value is not cut to that
  // length.
  const std::string longPath = "/" + std::string(300, 'd');
  sim_.Write("config/kestrane/PanelUpdater.cfg", "[GENERAL]\nFSXDir=" + longPath + "\n");
  EXPECT_EQ(FindSimulatorFolder(settings(), Fsx), longPath);  // not cut to a Windows path buffer
}

TEST_F(SimulatorFolder, AcceptsOnlyAFolderWithTheExecutable) {
  EXPECT_TRUE(HoldsSimulator(sim_.Path().string(), Fsx));
  sim_.Write("other/FSX.EXE", "");  // names ignore case, as on Windows
  EXPECT_TRUE(HoldsSimulator(sim_.File("other"), Fsx));
  // A directory named fsx.exe does not count; only a file does.
  sim_.Write("wrong/fsx.exe/inside", "");  // a folder of that name is not the program
  EXPECT_FALSE(HoldsSimulator(sim_.File("wrong"), Fsx));
  EXPECT_FALSE(HoldsSimulator(sim_.File("config"), Fsx));
  EXPECT_FALSE(HoldsSimulator("", Fsx));
  EXPECT_EQ(FolderErrorText(Fsx), "The 'fsx.exe' file could not be found in this folder.\nIt may be the wrong folder.");
  EXPECT_EQ(BrowseTitle(Fsx), "Select FSX installation folder");
}

TEST_F(SimulatorFolder, SavedFolderIsFoundAgain) {
  // WriteLastUsedVersion creates the app-data folder, so the save that follows has a file to add
  // to.
  ASSERT_TRUE(WriteLastUsedVersion(settings(), Fsx));  // creates the app-data folder
  ASSERT_TRUE(SaveSimulatorFolder(settings(), Fsx, sim_.Path().string() + "/"));
  // FSXDir is appended after LastUsedVer, the trailing slash dropped, keeping the file's "\n" line
  // ends.
  EXPECT_EQ(ReadFileBytes(settings()), "[GENERAL]\nLastUsedVer=FSX\nFSXDir=" + sim_.Path().string() + "\n");
  EXPECT_EQ(FindSimulatorFolder(settings(), Fsx), sim_.Path().string());
  EXPECT_FALSE(SaveSimulatorFolder("", Fsx, "/x"));
}

}  // namespace
}  // namespace panelupdater
