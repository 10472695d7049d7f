/*
 * Tests the app-data and documents folder lookups against HOME, XDG_CONFIG_HOME and the user-dirs
 * file. It also tests folder creation and registry values stored through registry.ini. The
 * Environment helper changes the variables for one scope and then puts back what was there, so
 * settings do not leak from one test into the next.
 */
#include "platform/winapi/knownfolders.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"
#include "platform/winapi/registry.h"

namespace winapi {
namespace {

using common::testing::ReadFileBytes;
using common::testing::TempFolder;

// Sets HOME and XDG_CONFIG_HOME for one test and restores them after.
class Environment {
 public:
  // A null configHome unsets XDG_CONFIG_HOME for the scope instead of setting it.
  Environment(const std::string& home, const char* configHome) {
    Save("HOME", home.c_str());
    Save("XDG_CONFIG_HOME", configHome);
  }
  // Each variable goes back to its saved value, or is unset if it had none.
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  void Save(const char* name, const char* value) {
    // The old value is read before the change, so the destructor can restore it.
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(KnownFolders, AppDataFollowsXdgConfigHome) {
  TempFolder home;
  std::string config = home.File("conf");
  {
    Environment env(home.Path().string(), config.c_str());
    // An absolute XDG_CONFIG_HOME is used as given, with the kestrane folder below it.
    EXPECT_EQ(AppDataFolder(), config + "/kestrane");
  }
  {
    Environment env(home.Path().string(), nullptr);
    EXPECT_EQ(AppDataFolder(), home.Path().string() + "/.config/kestrane");
  }
  {
    Environment env(home.Path().string(), "relative/conf");  // ignored, as XDG says
    EXPECT_EQ(AppDataFolder(), home.Path().string() + "/.config/kestrane");
  }
}

TEST(KnownFolders, DocumentsFromUserDirsElseHome) {
  TempFolder home;
  Environment env(home.Path().string(), nullptr);
  EXPECT_EQ(DocumentsFolder(), home.Path().string() + "/Documents");

  struct Case {
    std::string userDirs;
    std::string expected;
  } cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       home.Path().string() + "/Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/data/docs\"\r\n", "/data/docs"},
      {"XDG_DOCUMENTS_DIR=\"docs\"\n", home.Path().string() + "/Documents"},  // neither $HOME nor absolute
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home.Path().string() + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", home.Path().string() + "/Documents"},
  };
  // Each case rewrites the same file, so no earlier case's entries remain; the CRLF case checks
  // that the line break is not kept in the path.
  for (const Case& c : cases) {
    home.Write(".config/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(DocumentsFolder(), c.expected) << c.userDirs;
  }
}

TEST(KnownFolders, EnsureFolderCreatesParents) {
  TempFolder folder;
  EXPECT_TRUE(EnsureFolder(folder.File("a/b/c")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));
  EXPECT_TRUE(EnsureFolder(folder.File("a/b/c")));  // already there
  folder.Write("file", "x");
  // A path that is a file, lies below a file, or is empty fails.
  EXPECT_FALSE(EnsureFolder(folder.File("file")));
  EXPECT_FALSE(EnsureFolder(folder.File("file/below")));
  EXPECT_FALSE(EnsureFolder(""));
}

TEST(Registry, ValuesLiveInRegistryIni) {
  TempFolder home;
  std::string config = home.File("conf");
  Environment env(home.Path().string(), config.c_str());
  const std::string key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
  EXPECT_EQ(ReadRegistryString(key, "SetupPath"), std::nullopt);

  EXPECT_TRUE(WriteRegistryString(key, "SetupPath", "/home/pilot/simroot"));
  // The lookup ignores case in both the section and the key.
  EXPECT_EQ(ReadRegistryString("software\\microsoft\\microsoft games\\flight simulator\\10.0", "setuppath"),
            "/home/pilot/simroot");
  EXPECT_EQ(ReadRegistryString(key, "Other"), std::nullopt);
  // A new file holds only the section header taken from the key path and the entry, with LF line
  // ends.
  EXPECT_EQ(ReadFileBytes(config + "/kestrane/registry.ini"), "[" + key + "]\nSetupPath=/home/pilot/simroot\n");
}

}  // namespace
}  // namespace winapi
