// The user's simulator folder made and kept up to date from the installed one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/filedescriptor.h"
#include "common/testing/testfiles.h"
#include "sim/app/bundledfolder.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using common::testing::ReadFileBytes;

class BundledFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installed.Write("share/simroot/SimObjects/Airplanes/Jet/panel/panel.cfg", "[Vcockpit01]\n");
    installed.Write("share/simroot/NavData/nav.dat", "nav\n");
    installed.Write("lib/Gauges/KestraneData.so", "module one");
  }

  common::testing::TempFolder installed;
  common::testing::TempFolder home;
  BundledFolder bundled{installed.Path() / "share/simroot", installed.Path() / "lib/Gauges"};
  fs::path user = home.Path() / "kestrane/simroot";
};

TEST_F(BundledFolderTest, FirstUseCopiesTheFolderAndItsModulesWhole) {
  const UserFolderUpdate update = UpdateUserFolder(bundled, user);
  EXPECT_TRUE(update.created);
  EXPECT_EQ(update.error, "");
  EXPECT_EQ(ReadFileBytes(user / "SimObjects/Airplanes/Jet/panel/panel.cfg"), "[Vcockpit01]\n");
  EXPECT_EQ(ReadFileBytes(user / "NavData/nav.dat"), "nav\n");
  EXPECT_EQ(ReadFileBytes(user / "Gauges/KestraneData.so"), "module one");
  // The temporary folder it was filled in is gone: the folder is the only
  // entry, open to others as a folder made the usual way.
  std::vector<fs::path> entries(fs::directory_iterator(user.parent_path()), fs::directory_iterator());
  EXPECT_EQ(entries, std::vector<fs::path>{user});
  fs::create_directory(home.Path() / "usual");
  EXPECT_EQ(fs::status(user).permissions(), fs::status(home.Path() / "usual").permissions());
}

TEST_F(BundledFolderTest, LaterUseAddsNewFilesKeepsTheUsersAndReplacesChangedModules) {
  ASSERT_TRUE(UpdateUserFolder(bundled, user).created);
  common::testing::WriteFileBytes(user / "SimObjects/Airplanes/Jet/panel/panel.cfg", "[Vcockpit01]\ngauge00=mine\n");
  // A running simulator holds the old module open (mapped, in truth).
  common::FileDescriptor running(::open((user / "Gauges/KestraneData.so").c_str(), O_RDONLY));
  ASSERT_TRUE(running.Valid());
  installed.Write("share/simroot/Flights/new.pln", "plan");
  installed.Write("lib/Gauges/KestraneData.so", "module two");

  const UserFolderUpdate update = UpdateUserFolder(bundled, user);
  EXPECT_FALSE(update.created);
  EXPECT_EQ(update.error, "");
  EXPECT_EQ(ReadFileBytes(user / "SimObjects/Airplanes/Jet/panel/panel.cfg"), "[Vcockpit01]\ngauge00=mine\n");
  EXPECT_EQ(ReadFileBytes(user / "Flights/new.pln"), "plan");
  EXPECT_EQ(ReadFileBytes(user / "Gauges/KestraneData.so"), "module two");
  // The new module came in under a new name, so the old file is intact.
  char old[16] = {};
  EXPECT_EQ(::pread(running.Get(), old, sizeof old, 0), 10);
  EXPECT_EQ(std::string(old), "module one");
}

TEST_F(BundledFolderTest, AFileInThePlaceOfTheFolderIsAnError) {
  common::testing::WriteFileBytes(user, "not a folder");
  const UserFolderUpdate update = UpdateUserFolder(bundled, user);
  EXPECT_FALSE(update.created);
  EXPECT_EQ(update.error, user.string() + " is not a folder");
  EXPECT_EQ(ReadFileBytes(user), "not a folder");
}

}  // namespace
}  // namespace sim
