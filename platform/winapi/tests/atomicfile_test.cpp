// The one writer of whole files: what a killed writer left is taken away by
// the next write in its folder, what a live writer holds never is, and
// writers at once never take each other's files.
#include "platform/winapi/atomicfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/filedescriptor.h"
#include "common/testing/testfiles.h"

namespace winapi {
namespace {

using common::testing::ReadFileBytes;
using common::testing::TempFolder;

std::set<std::string> Names(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.insert(entry.path().filename());
  return names;
}

TEST(AtomicFile, TheNextWriteInTheFolderRemovesWhatKilledWritersLeft) {
  TempFolder folder;
  const std::string suffix = TemporarySuffix;
  struct Case {
    std::string name;
    bool held;  // by a writer still at work
    bool kept;
  } cases[] = {
      {"plan.pln" + suffix + "a1B2c3", false, false},
      {"settings.cfg" + suffix + "Zz9999", false, false},  // another file's
      {"plan.pln" + suffix + "Held00", true, true},
      {"plan.pln.backup", false, true},
      {"plan.pln" + suffix + "1234567", false, true},  // not a name the writer makes
  };
  std::vector<common::FileDescriptor> locks;
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, "partial");
    if (!c.held) continue;
    locks.emplace_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(locks.back().Get(), LOCK_EX), 0);
  }

  ASSERT_TRUE(WriteFileAtomically(folder.File("plan.pln"), "the new plan"));
  EXPECT_EQ(ReadFileBytes(folder.File("plan.pln")), "the new plan");
  std::set<std::string> expected{"plan.pln"};
  for (const Case& c : cases) {
    if (c.kept) expected.insert(c.name);
  }
  EXPECT_EQ(Names(folder), expected);
}

// A secret written new is its owner's alone from the first byte, whatever
// the umask; a file already there keeps the mode its owner gave it.
TEST(AtomicFile, ANewFileGetsTheModeAskedAndAnOldOneKeepsItsOwn) {
  TempFolder folder;
  const mode_t umaskBefore = ::umask(022);
  struct Case {
    const char* name;
    mode_t existing;  // 0: no file yet
    unsigned asked;
    mode_t expected;
  } cases[] = {
      {"key.pem", 0, 0600, 0600},
      {"certificate.pem", 0, 0644, 0644},
      {"widened.pem", 0640, 0600, 0640},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(c.name);
    if (c.existing != 0) {
      folder.Write(c.name, "old");
      ASSERT_EQ(::chmod(path.c_str(), c.existing), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(path, "new", c.asked)) << c.name;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.expected) << c.name;
  }
  ::umask(umaskBefore);
}

TEST(AtomicFile, WritersAtOnceInOneFolderNeverTakeEachOthersFiles) {
  TempFolder folder;
  constexpr int Writers = 3;
  constexpr int WritesEach = 40;
  std::vector<int> failures(Writers, 0);
  std::vector<std::thread> threads;
  for (int w = 0; w < Writers; ++w) {
    threads.emplace_back([&, w] {
      const std::string path = folder.File("file" + std::to_string(w));
      for (int i = 0; i < WritesEach; ++i) failures[w] += !WriteFileAtomically(path, std::to_string(i));
    });
  }
  for (std::thread& t : threads) t.join();
  for (int w = 0; w < Writers; ++w) {
    EXPECT_EQ(failures[w], 0) << "writer " << w;
    EXPECT_EQ(ReadFileBytes(folder.File("file" + std::to_string(w))), std::to_string(WritesEach - 1));
  }
  EXPECT_EQ(Names(folder).size(), size_t{Writers}) << "no temporary file left";
}

}  // namespace
}  // namespace winapi
