// `./kestrane run` installing the simulator folder while a simulator runs:
// the running one keeps its modules and keeps answering, the user's edits
// stay, and a second run on a port already taken stops before touching
// anything.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/filedescriptor.h"
#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "common/testing/waituntil.h"
#include "sim/offsets/tests/portreservation.h"
#include "tools/tests/kestranescript.h"

namespace {

namespace fs = std::filesystem;
using common::testing::ChildOptions;
using common::testing::ChildProcess;
using common::testing::ReadFileBytes;
using common::testing::TempFolder;
using common::testing::WriteFileBytes;
using tools::testing::KestraneScript;

// A built simulator folder of the test's own, which it may change as a new
// build would, and the home the script installs it into.
class SimRootInstall : public ::testing::Test {
 protected:
  SimRootInstall() { fs::copy(common::testing::BuildPath("simroot"), built_, fs::copy_options::recursive); }

  // Runs the install step; its output.
  std::string Install() {
    KestraneScript install("install_simroot \"$1\"", {built_.string()}, {.home = home_.Path()});
    EXPECT_EQ(install.Wait(), 0) << install.Output();
    return install.Output();
  }

  fs::path Installed(const std::string& relative = {}) const {
    const fs::path root = home_.Path() / ".local/share/kestrane/simroot";
    return relative.empty() ? root : root / relative;
  }

  TempFolder home_, folder_;
  const fs::path built_ = folder_.Path() / "simroot";
};

TEST_F(SimRootInstall, ARunningSimulatorSurvivesTheInstallOfANewModule) {
  EXPECT_NE(Install().find("installed the simulator folder at " + Installed().string()), std::string::npos);
  ChildProcess sim("kestrane-sim",
                   {"--root", Installed().string(), "--aircraft", "Kestrane 737-800", "--port", "0", "--rate", "60"});
  const uint16_t port = sim.WaitForPort();
  ASSERT_NE(port, 0) << sim.Err();
  const std::string server = "127.0.0.1:" + std::to_string(port);
  // The port opens before the aircraft loads; keys sent to no unit are dropped.
  ASSERT_TRUE(common::testing::WaitUntil(
      [&] {
        ChildProcess screen("kestrane-probe", {"--server", server, "screen"});
        return screen.Wait() == 0 && screen.Out().find("INIT/REF INDEX") != std::string::npos;
      },
      std::chrono::seconds(20), std::chrono::milliseconds(100)))
      << sim.Err();
  ChildProcess before("kestrane-probe", {"--server", server, "type", "A"});
  ASSERT_EQ(before.Wait(), 0) << before.Output();

  // A new build whose module differs from the one the simulator has mapped.
  fs::copy_file(built_ / "Gauges/StockGauges.so", built_ / "Gauges/KestraneData.so",
                fs::copy_options::overwrite_existing);
  Install();
  ASSERT_EQ(ReadFileBytes(Installed("Gauges/KestraneData.so")), ReadFileBytes(built_ / "Gauges/KestraneData.so"));

  // The gauge still takes keys and publishes its screen.
  ChildProcess after("kestrane-probe", {"--server", server, "type", "B"});
  EXPECT_EQ(after.Wait(), 0) << after.Output() << sim.Err();
  ChildProcess screen("kestrane-probe", {"--server", server, "screen"});
  EXPECT_EQ(screen.Wait(), 0) << screen.Output();
  EXPECT_NE(screen.Out().find("AB"), std::string::npos) << screen.Out();
  EXPECT_TRUE(sim.Running()) << sim.Err();
  sim.Write("quit\n");
  EXPECT_EQ(sim.Wait(), 0) << sim.Err();
}

TEST_F(SimRootInstall, KeepsTheUsersFilesAndAddsNewOnes) {
  Install();
  const std::string panel = "SimObjects/Airplanes/Kestrane_B738/panel/panel.cfg";
  ASSERT_TRUE(fs::exists(Installed(panel)));
  WriteFileBytes(Installed(panel), "the user's panel\n");
  WriteFileBytes(built_ / panel, "a new bundled panel\n");
  WriteFileBytes(built_ / "Flights/New flight.pln", "a new bundled plan\n");
  fs::copy_file(built_ / "Gauges/StockGauges.so", built_ / "Gauges/KestraneData.so",
                fs::copy_options::overwrite_existing);

  const std::string output = Install();
  EXPECT_EQ(output.find("installed the simulator folder"), std::string::npos) << output;
  EXPECT_EQ(ReadFileBytes(Installed(panel)), "the user's panel\n");
  EXPECT_EQ(ReadFileBytes(Installed("Flights/New flight.pln")), "a new bundled plan\n");
  EXPECT_EQ(ReadFileBytes(Installed("Gauges/KestraneData.so")), ReadFileBytes(built_ / "Gauges/KestraneData.so"));
  EXPECT_NE(fs::status(Installed("Gauges/KestraneData.so")).permissions() & fs::perms::owner_exec, fs::perms::none);
  for (const auto& entry : fs::recursive_directory_iterator(Installed())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
  }
}

// A socket listening on a loopback port of its own.
common::FileDescriptor Listener(uint16_t* port) {
  common::FileDescriptor fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd.Get(), 1) != 0) return {};
  getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

TEST(RunPortCheck, StopsBeforeAnythingWhenThePortIsTaken) {
  uint16_t taken = 0;
  const common::FileDescriptor listener = Listener(&taken);
  ASSERT_TRUE(listener.Valid());
  const offsets::testing::PortReservation free;
  ASSERT_NE(free.Port(), 0);

  struct Case {
    uint16_t port;
    int exitCode;
    std::string said;
  };
  for (const Case& c :
       {Case{taken, 1, "another program already listens on port " + std::to_string(taken)}, Case{free.Port(), 0, ""}}) {
    KestraneScript check("refuse_taken_port \"$1\"", {std::to_string(c.port)});
    EXPECT_EQ(check.Wait(), c.exitCode) << c.port << ": " << check.Output();
    if (c.said.empty()) {
      EXPECT_EQ(check.Output(), "");
    } else {
      EXPECT_NE(check.Err().find(c.said), std::string::npos) << check.Err();
    }
  }
}

}  // namespace
