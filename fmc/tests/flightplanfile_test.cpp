#include "fmc/core/flightplanfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/testfiles.h"

namespace fmc {
namespace {

class FlightPlanFile : public ::testing::Test {
 protected:
  std::filesystem::path Documents() const { return home_.Path() / "Documents"; }

  testing::PrivateHome home_;
};

TEST_F(FlightPlanFile, RefusesNamesThatAreNoPlainFileName) {
  for (const char* name : {"../evil", "a/b", "a\\b", "/etc/x", "", ".", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsPlainFileName(name));
    EXPECT_FALSE(FlightPlanFilePath(name));
    EXPECT_FALSE(WriteFlightPlanFile(name, "x"));
  }
  EXPECT_TRUE(IsPlainFileName("KSTRN-KSEA to KPDX"));
  EXPECT_TRUE(IsPlainFileName("..plan"));
  // Nothing was written anywhere under the home folder.
  EXPECT_FALSE(std::filesystem::exists(Documents()));
}

TEST_F(FlightPlanFile, FolderNameComesFromTheLanguageLibraryAndIsKept) {
  // Without the library the bundled name is used, and the failure is not kept.
  EXPECT_EQ(FlightPlanFolderName(), "Flight Simulator X Files");

  const std::filesystem::path library = home_.Path() / "lib";
  std::filesystem::create_directories(library);
  std::ofstream(library / "Language.strings") << "36864=My Flight Plans\n";
  setenv("KESTRANE_LIBRARY_PATH", library.c_str(), 1);
  EXPECT_EQ(FlightPlanFolderName(), "My Flight Plans");

  // Read once per loaded module: a changed library is not read again.
  std::ofstream(library / "Language.strings") << "36864=Other\n";
  EXPECT_EQ(FlightPlanFolderName(), "My Flight Plans");
  EXPECT_EQ(FlightPlanFilePath("KSTRN-KSEA to KPDX"),
            (Documents() / "My Flight Plans" / "KSTRN-KSEA to KPDX.pln").string());

  // Writing creates the folder and replaces an older file.
  ASSERT_TRUE(WriteFlightPlanFile("plan", "first\r\n"));
  ASSERT_TRUE(WriteFlightPlanFile("plan", "second\r\n"));
  EXPECT_EQ(testing::ReadFileBytes(Documents() / "My Flight Plans" / "plan.pln"), "second\r\n");
}

TEST_F(FlightPlanFile, FailsWhenTheFileCannotBeCreated) {
  // The flight plan folder's place is taken by a file.
  std::filesystem::create_directories(Documents());
  std::ofstream(Documents() / FlightPlanFolderName()) << "not a folder";
  EXPECT_FALSE(WriteFlightPlanFile("plan", "x"));
  // A name longer than any file system allows.
  EXPECT_FALSE(WriteFlightPlanFile(std::string(300, 'A'), "x"));
}

}  // namespace
}  // namespace fmc
