// Files the system writes survive a SIGKILL at any point of the write: each
// writer is killed at many moments spread over its run, and the file then
// holds its old content or its new one, never a mix or a cut; the panel
// updater's backup stays the user's original. A kill that lands while the
// write is under way leaves the writer's temporary file; the next write
// takes it away.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <sstream>
#include <thread>

#include "common/filedescriptor.h"
#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "platform/winapi/atomicfile.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using common::testing::BuildPath;
using common::testing::ChildOptions;
using common::testing::ChildProcess;
using common::testing::ReadFileBytes;
using common::testing::TempFolder;
using common::testing::WriteFileBytes;
using Clock = std::chrono::steady_clock;

constexpr int KillsPerFile = 16;
// When none of those landed mid-write (on a loaded machine the write is a
// small part of the writer's run), a few more kills wait for the writer's
// temporary file to appear and land then.
constexpr int MostKillsPerFile = KillsPerFile + 4;

// Wakes when a writer's temporary file is made in the folder.
class TemporaryFileWatch {
 public:
  explicit TemporaryFileWatch(const fs::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
    if (watch_.Valid()) ::inotify_add_watch(watch_.Get(), folder.c_str(), IN_CREATE);
  }

  // False when none was made within the limit.
  bool Wait(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    alignas(inotify_event) char events[4096];
    while (watch_.Valid()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      pollfd ready{watch_.Get(), POLLIN, 0};
      if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
      const ssize_t size = ::read(watch_.Get(), events, sizeof events);
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string_view(event->name).find(winapi::TemporarySuffix) != std::string_view::npos)
          return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

 private:
  common::FileDescriptor watch_;
};

// The writers' temporary files in a folder.
std::set<std::string> TemporaryFiles(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(winapi::TemporarySuffix) != std::string::npos) names.insert(name);
  }
  return names;
}

// Lines of a panel.cfg other than the gauge lines the updater adds.
std::string WithoutAddedGauges(const std::string& text) {
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("KestraneData!B737 DCG") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

struct WrittenFile {
  const char* mode;
  std::string argument;  // what the writer is given
  fs::path file;         // where the file is
  std::string old;
};

class FileKill : public ::testing::Test {
 protected:
  // One run to the end, timed from "writing" to the exit.
  Clock::duration RunToTheEnd(const WrittenFile& f) {
    ChildProcess writer("kestrane-fault-writer", {f.mode, f.argument}, Environment());
    EXPECT_TRUE(writer.WaitForOutput("writing\n", std::chrono::seconds(20))) << writer.Output();
    const auto start = Clock::now();
    EXPECT_EQ(writer.Wait(), 0) << writer.Output();
    return Clock::now() - start;
  }

  ChildOptions Environment() const {
    return {.environment = {"XDG_CONFIG_HOME=" + (folder / "config").string()}, .home = folder};
  }

  // Kills the writer at KillsPerFile moments spread over (and a little past)
  // its run; `check` judges the file after each kill. At least one kill must
  // land mid-write (its temporary file stays), or the run proved nothing.
  template <typename Check>
  void KillAtManyPoints(const WrittenFile& f, const std::string& fresh, Check check) {
    WriteFileBytes(f.file, f.old);
    fs::remove(f.file.string() + ".kestrane-backup");
    const Clock::duration run = RunToTheEnd(f);
    const std::string written = ReadFileBytes(f.file);
    ASSERT_NE(written, f.old) << f.mode;
    int old = 0, complete = 0, midWrite = 0, kills = 0;
    for (; kills < KillsPerFile || (midWrite == 0 && kills < MostKillsPerFile); ++kills) {
      WriteFileBytes(f.file, fresh);
      fs::remove(f.file.string() + ".kestrane-backup");
      const std::set<std::string> before = TemporaryFiles(f.file.parent_path());
      TemporaryFileWatch watch(f.file.parent_path());
      ChildProcess writer("kestrane-fault-writer", {f.mode, f.argument}, Environment());
      ASSERT_TRUE(writer.WaitForOutput("writing\n", std::chrono::seconds(20))) << writer.Output();
      if (kills < KillsPerFile) {
        std::this_thread::sleep_for(run * kills * 5 / (4 * KillsPerFile));
      } else {
        EXPECT_TRUE(watch.Wait(std::chrono::seconds(20))) << f.mode << ": the writer made no temporary file";
      }
      writer.Kill();
      const std::string now = ReadFileBytes(f.file);
      SCOPED_TRACE(std::string(f.mode) + " killed at step " + std::to_string(kills));
      check(now, written);
      old += now == fresh;
      complete += now == written;
      for (const std::string& name : TemporaryFiles(f.file.parent_path())) {
        if (!before.contains(name)) {
          ++midWrite;
          break;
        }
      }
    }
    std::printf(
        "%s: %d kills over %.1f ms of writing: %d left the old file, %d the new, %d in between; "
        "%d landed mid-write\n",
        f.mode, kills, std::chrono::duration<double, std::milli>(run).count(), old, complete, kills - old - complete,
        midWrite);
    EXPECT_GT(midWrite, 0) << f.mode << ": no kill landed while the file was being written";
    RunToTheEnd(f);
    EXPECT_EQ(TemporaryFiles(f.file.parent_path()), std::set<std::string>{})
        << f.mode << ": the next write leaves no temporary file";
  }

  const TempFolder temp;
  const fs::path folder = temp.Path();
};

TEST_F(FileKill, PanelCfgHoldsTheOldOrTheInsertedGaugesAndTheBackupTheOriginal) {
  std::string original = ReadFileBytes(BuildPath("simroot/SimObjects/Airplanes/Kestrane_B738/panel/panel.cfg"));
  ASSERT_FALSE(original.empty());
  // Without our gauge, and long enough for a kill to land mid-write.
  original = WithoutAddedGauges(original);
  for (int i = 0; i < 30000; ++i) original += "; a comment the user keeps " + std::to_string(i) + "\n";
  const WrittenFile f{"panel", (folder / "panel.cfg").string(), folder / "panel.cfg", original};
  KillAtManyPoints(f, original, [&](const std::string& now, const std::string& written) {
    // One key at a time: 2D panel first, then the virtual cockpit; nothing
    // else ever changes.
    EXPECT_EQ(WithoutAddedGauges(now), original);
    EXPECT_EQ(WithoutAddedGauges(written), original);
    const fs::path backup = f.file.string() + ".kestrane-backup";
    if (fs::exists(backup)) {
      EXPECT_EQ(ReadFileBytes(backup), original);
    }
  });
}

TEST_F(FileKill, DisplaySettingsAreAllOldOrAllNew) {
  std::string old =
      "[KSTRN-Boeing]\nWindowPosX=10\nWindowPosY=20\nWindowWidth=524\nWindowHeight=800\n"
      "MenuVisible=1\nAlwaysOnTop=0\nTimerPeriod=20\nNoBorder=0\nRotation=0\n[KSTRN-Airbus]\n";
  for (int i = 0; i < 30000; ++i) old += "Other" + std::to_string(i) + "=kept\n";
  const WrittenFile f{"settings", (folder / "ExtKestrane.cfg").string(), folder / "ExtKestrane.cfg", old};
  KillAtManyPoints(f, old, [&](const std::string& now, const std::string& written) {
    EXPECT_TRUE(now == old || now == written) << "a mix of old and new settings";
  });
}

TEST_F(FileKill, ExportedAndSavedPlansAreWholeOldOrWholeNew) {
  std::string old;
  for (int i = 0; i < 20000; ++i) old += "the old plan " + std::to_string(i) + "\r\n";
  fs::create_directories(folder / "Documents/Flight Simulator X Files");
  const WrittenFile files[] = {
      {"export", "KSTRN-Fault", folder / "Documents/Flight Simulator X Files/KSTRN-Fault.pln", old},
      {"save", (folder / "saved.pln").string(), folder / "saved.pln", old},
  };
  for (const WrittenFile& f : files) {
    KillAtManyPoints(f, old, [&](const std::string& now, const std::string& written) {
      EXPECT_TRUE(now == old || now == written) << "a cut or mixed plan";
    });
  }
}

}  // namespace
}  // namespace faults
