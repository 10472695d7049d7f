/*
 * Tests LoadLibraryA, LoadStringA and FreeLibrary. Loading "Language.dll" opens a
 * "Language.strings" text file of id=text lines, and LoadStringA returns the text for an id. The
 * fixture makes one temporary folder the current folder and keeps a second one for
 * KESTRANE_LIBRARY_PATH, so the tests can check which folder a name is found in.
 */
#include "platform/winapi/stringresources.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"

namespace winapi {
namespace {

using common::testing::TempFolder;

// The buffer starts as "unchanged", so an empty result shows the call really wrote the zero; the
// returned count is also checked against the length.
std::string LoadText(HMODULE module, uint32_t id, int32_t size = 261) {
  char out[300] = "unchanged";
  int32_t n = LoadStringA(module, id, out, size);
  EXPECT_EQ(n, static_cast<int32_t>(std::strlen(out)));
  return out;
}

// Runs a test from a folder of its own, with KESTRANE_LIBRARY_PATH set.
class StringResources : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    // Entering current_ makes it the current folder that the search falls back to.
    ASSERT_EQ(::chdir(current_.Path().string().c_str()), 0);
  }
  // Runs before the fixture's folders are removed, so the process has already left current_.
  // Clearing the variable lets the next test start without it.
  void TearDown() override {
    EXPECT_EQ(::chdir(oldCwd_.c_str()), 0);
    ::unsetenv("KESTRANE_LIBRARY_PATH");
  }
  TempFolder current_, simulator_;
  std::string oldCwd_;
};

TEST_F(StringResources, ReadsIdTextLines) {
  simulator_.Write("Language.strings",
                   "; strings of the simulator's language library\r\n"
                   "\r\n"
                   "36864=Flight Simulator X Files\r\n"
                   "  12 = spaced id keeps = and text \r\n"
                   "notanumber=x\n"
                   "7\n"
                   "8=\n");
  ::setenv("KESTRANE_LIBRARY_PATH", ("/no/such:" + simulator_.Path().string()).c_str(), 1);
  HMODULE module = LoadLibraryA("Language.dll");
  ASSERT_NE(module, nullptr);
  // Blank lines and ";" lines, ids that are not numbers and lines without "=" do not keep the
  // other lines from loading, and the missing "/no/such" folder listed first is passed over.
  EXPECT_EQ(LoadText(module, 36864), "Flight Simulator X Files");
  // Only the id is trimmed: the text is everything after the first "=", blanks included.
  EXPECT_EQ(LoadText(module, 12), " spaced id keeps = and text ");
  EXPECT_EQ(LoadText(module, 8), "");
  // An id with no line gives an empty string, the same as an id whose text is empty.
  EXPECT_EQ(LoadText(module, 9), "");  // absent
  // Size 7 leaves six characters and the zero.
  EXPECT_EQ(LoadText(module, 36864, 7), "Flight");
  EXPECT_EQ(LoadStringA(module, 36864, nullptr, 10), 0);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(LoadStringA(nullptr, 36864, nullptr, 0), 0);
}

TEST_F(StringResources, SearchesLibraryPathBeforeTheCurrentFolder) {
  current_.Write("Language.strings", "1=current\n");
  HMODULE module = LoadLibraryA("Language.dll");
  EXPECT_EQ(LoadText(module, 1), "current");  // nothing else to find
  FreeLibrary(module);

  // Once the variable names simulator_, its file wins over the one in the current folder.
  simulator_.Write("Language.strings", "1=simulator\n");
  ::setenv("KESTRANE_LIBRARY_PATH", simulator_.Path().string().c_str(), 1);
  module = LoadLibraryA("LANGUAGE.DLL");  // names ignore case, as on Windows
  EXPECT_EQ(LoadText(module, 1), "simulator");
  FreeLibrary(module);

  module = LoadLibraryA((current_.Path().string() + "/Language.dll").c_str());  // a path is used as given
  EXPECT_EQ(LoadText(module, 1), "current");
  FreeLibrary(module);

  EXPECT_EQ(LoadLibraryA("Missing.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

}  // namespace
}  // namespace winapi
