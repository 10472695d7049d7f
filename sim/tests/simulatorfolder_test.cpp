// The simulator folder as the place of the simulator's own libraries.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/testing/simroot.h"
#include "platform/winapi/stringresources.h"
#include "sim/app/simulatorfolder.h"

namespace sim {
namespace {

// Returns a different sentinel text when the library or string 36864 can't be loaded, so a failure
// shows which step failed. The string is read into a 260-byte buffer.
std::string FolderName() {
  winapi::HMODULE library = winapi::LoadLibraryA("Language.dll");
  if (!library) return "<no library>";
  char text[260];
  const int32_t length = winapi::LoadStringA(library, 36864, text, sizeof text);
  winapi::FreeLibrary(library);
  return length > 0 ? text : "<no string>";
}

TEST(SimulatorFolder, ItsLanguageLibraryIsFoundFirst) {
  common::testing::SimRoot root;
  common::testing::SimRoot other;
  // Both folders define string 36864 with different text, so the text read back tells which
  // folder's Language library was found.
  common::testing::WriteFileBytes(root.Path() / "Language.strings", "36864=Flight Simulator X Files\n");
  common::testing::WriteFileBytes(other.Path() / "Language.strings", "36864=Other\n");
  common::testing::WriteFileBytes(other.Path() / "Extra.strings", "1=extra\n");
  ::setenv("KESTRANE_LIBRARY_PATH", other.Path().c_str(), 1);

  SearchLibrariesInSimulatorFolder(root.Path());
  EXPECT_EQ(FolderName(), "Flight Simulator X Files");
  // The folders searched before are still searched after it.
  winapi::HMODULE extra = winapi::LoadLibraryA("Extra.dll");
  EXPECT_NE(extra, nullptr);
  if (extra) winapi::FreeLibrary(extra);
  ::unsetenv("KESTRANE_LIBRARY_PATH");
}

}  // namespace
}  // namespace sim
