// `./kestrane run --flightgear` ending: nothing the FlightGear start began
// outlives the script, neither fgfs (which ignores its wrapper's end) nor
// the bus its wrapper started, even when fgfs will not stop when asked.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "sim/offsets/tests/portreservation.h"
#include "tools/tests/kestranescript.h"

namespace {

namespace fs = std::filesystem;
using common::testing::TempFolder;
using tools::testing::KestraneScript;

// Running and not merely ended: a reparented process nobody reaps stays a
// zombie, which signals still reach.
bool Runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.size() > name_end + 2 && line[name_end + 2] != 'Z';
}

// A folder on PATH with fgfs and dbus-run-session stand-ins, and the pids of
// what they started, killed at the end whatever the test found.
class FlightGearStop : public ::testing::Test {
 protected:
  FlightGearStop() {
    fs::create_directories(bin_);
    fs::create_symlink(common::testing::BuildPath("tests/flightgear-standin"), bin_ / "fgfs");
    // As the real wrapper: a bus beside the program and the program as a
    // child, both left behind when the wrapper itself is ended.
    const std::string wrapper = folder_.Write("bin/dbus-run-session",
                                              "#!/bin/sh\n"
                                              "sleep 600 &\n"
                                              "echo $! >>\"$FLIGHTGEAR_STANDIN_PIDS\"\n"
                                              "[ \"$1\" = -- ] && shift\n"
                                              "\"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
  }
  ~FlightGearStop() override {
    for (pid_t pid : Started()) kill(pid, SIGKILL);
  }

  std::vector<pid_t> Started() const {
    std::vector<pid_t> pids;
    std::ifstream file(pids_);
    for (pid_t pid; file >> pid;) pids.push_back(pid);
    return pids;
  }

  TempFolder folder_;
  const fs::path bin_ = folder_.Path() / "bin";
  const std::string pids_ = folder_.File("pids");
};

TEST_F(FlightGearStop, NothingItStartedOutlivesTheScript) {
  const offsets::testing::PortReservation port;
  ASSERT_NE(port.Port(), 0);
  struct Case {
    std::string ignoreTerm;
    std::string commands;
    std::vector<std::string> said;
  };
  const std::string startAndStop = "start_flightgear && stop_flightgear";
  // `./kestrane run --flightgear 2>&1 | tee log` ended by Ctrl+C: tee is gone
  // before the script stops FlightGear, and what it says goes nowhere.
  const std::string outputGone = "start_flightgear && { exec 2> >(true); sleep 0.5; stop_flightgear; }";
  for (const Case& c :
       {Case{"0", startAndStop, {"stopping FlightGear", "FlightGear stopped"}},
        Case{"1", startAndStop, {"stopping FlightGear", "did not stop within 1 s: killing it", "FlightGear stopped"}},
        Case{"0", outputGone, {}}}) {
    // Earlier cases' pids stay in the file, so whatever survived is killed at the end.
    const size_t before = Started().size();
    KestraneScript script(c.commands, {},
                          {.environment = {"PATH=" + bin_.string() + ":" + std::getenv("PATH"),
                                           "DBUS_SESSION_BUS_ADDRESS=", "FLIGHTGEAR_STANDIN_PIDS=" + pids_,
                                           "FLIGHTGEAR_STANDIN_IGNORE_TERM=" + c.ignoreTerm,
                                           "KESTRANE_FLIGHTGEAR_PORT=" + std::to_string(port.Port()),
                                           "KESTRANE_FLIGHTGEAR_STOP_WAIT=1"}});
    EXPECT_EQ(script.Wait(), 0) << script.Output();
    EXPECT_NE(script.Err().find("FlightGear answers on 127.0.0.1:" + std::to_string(port.Port())), std::string::npos)
        << script.Err();
    for (const std::string& line : c.said) EXPECT_NE(script.Err().find(line), std::string::npos) << script.Err();
    // The stand-in fgfs and the wrapper's bus.
    const std::vector<pid_t> started = Started();
    ASSERT_EQ(started.size(), before + 2) << script.Err();
    for (size_t i = before; i < started.size(); ++i)
      EXPECT_FALSE(Runs(started[i])) << "still running: " << started[i] << " (" << c.commands << ", ignoring TERM: " << c.ignoreTerm << ")";
  }
}

}  // namespace
