// The simulator killed with SIGKILL under a running display, five times: the
// display says "No FSUIPC Connection", and is Operational again once a new
// simulator listens on the same port, with no descriptor left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "sim/offsets/tests/portreservation.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using common::testing::BuildPath;
using common::testing::ChildOptions;
using common::testing::ChildProcess;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

size_t OpenDescriptors(pid_t pid) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) ++count;
  return count;
}

// The display keeps retrying the dead simulator, so one sample may catch a
// socket of an attempt in flight; the fewest over a short while is what it
// holds for good, and a leak raises that too.
size_t SettledDescriptors(pid_t pid) {
  size_t fewest = OpenDescriptors(pid);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fewest = std::min(fewest, OpenDescriptors(pid));
  }
  return fewest;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(SimKill, TheDisplayFollowsFiveKilledSimulatorsWithoutGrowing) {
  // Every simulator comes back on the same port, kept for them meanwhile.
  const offsets::testing::PortReservation reservation;
  ASSERT_NE(reservation.Port(), 0);
  const std::string port = std::to_string(reservation.Port());
  // The display and every simulator share one private home.
  const common::testing::TempFolder home;
  const ChildOptions environment = {
      .environment = {"KESTRANE_SERVER=127.0.0.1:" + port, "QT_QPA_PLATFORM=offscreen", "KESTRANE_DEBUG_OUTPUT=1"},
      .home = home.Path()};
  ChildProcess display("KestraneBoeing", {}, environment);
  ASSERT_TRUE(display.WaitForOutput("Status: No FSUIPC Connection", seconds(30))) << display.Output();

  std::vector<size_t> descriptors;
  for (int cycle = 1; cycle <= 5; ++cycle) {
    SCOPED_TRACE("simulator " + std::to_string(cycle));
    ChildProcess sim("kestrane-sim",
                     {"--root", BuildPath("simroot").string(), "--aircraft", "Kestrane 737-800", "--port", port},
                     environment);
    ASSERT_TRUE(sim.WaitForOutput("offsets: listening on", seconds(30))) << sim.Output();
    const auto listening = Clock::now();
    ASSERT_TRUE(display.WaitForOutput("Status: Operational", seconds(10))) << display.Output();
    const auto operational = Clock::now();
    sim.Kill();
    const auto killed = Clock::now();
    ASSERT_TRUE(display.WaitForOutput("Status: No FSUIPC Connection", seconds(10))) << display.Output();
    const auto lost = Clock::now();
    descriptors.push_back(SettledDescriptors(display.Pid()));
    std::printf(
        "simulator %d: Operational %.0f ms after it listened, No FSUIPC Connection %.0f ms after "
        "SIGKILL; display: %zu descriptors, %ld KiB resident\n",
        cycle, Ms(operational - listening), Ms(lost - killed), descriptors.back(), ResidentKiB(display.Pid()));
  }
  for (size_t n : descriptors)
    EXPECT_LE(n, descriptors.front()) << "the display holds more descriptors than after the first simulator";
  display.Kill();
}

}  // namespace
}  // namespace faults
