// The gauge as a user meets it: kestrane-sim loading an aircraft of the
// bundled folder, driven through its console, and kestrane-probe reading and
// pressing over the network link.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/testfiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using common::testing::BuildPath;
using common::testing::ReadFileBytes;

// kestrane-sim with its console on a pipe and its output in files.
class Simulator {
 public:
  // It takes any free port and says which, so no two tests race for one.
  Simulator(const fs::path& folder, const std::string& aircraft)
      : out_(folder / "sim-out.txt"), err_(folder / "sim-err.txt") {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> arguments = {(BuildPath() / "bin" / "kestrane-sim").string(),
                                          "--root",
                                          (BuildPath() / "simroot").string(),
                                          "--aircraft",
                                          aircraft,
                                          "--port",
                                          "0"};
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    console_ = pipeFds[1];
  }
  ~Simulator() {
    Command("quit");
    close(console_);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void Command(const std::string& line) {
    std::string text = line + "\n";
    ssize_t ignored = write(console_, text.data(), text.size());
    (void)ignored;
  }
  std::string Output() const { return ReadFileBytes(out_); }

  // The port its offset server took; 0 when it never said (it failed).
  uint16_t Port() const {
    const std::regex listening("offsets: listening on 127\\.0\\.0\\.1:(\\d+)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string errors = ReadFileBytes(err_);
      std::smatch match;
      if (std::regex_search(errors, match, listening)) return static_cast<uint16_t>(std::stoi(match[1]));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }

 private:
  fs::path out_;
  fs::path err_;
  pid_t pid_ = -1;
  int console_ = -1;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Starts the simulator and points the probe at the port it took.
  bool Connect(const Simulator& sim) {
    port_ = sim.Port();
    return port_ != 0;
  }

  // kestrane-probe's standard output; empty when it failed.
  std::string Probe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {(BuildPath() / "bin" / "kestrane-probe").string(), "--server",
                                    "127.0.0.1:" + std::to_string(port_)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const fs::path out = folder_ / "probe-out.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ReadFileBytes(out) : "";
  }

  // Asks again until the answer holds what is expected: the simulator runs
  // on its own clock.
  bool Eventually(const std::function<bool()>& check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (check()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool ProbeShows(const std::vector<std::string>& arguments, const std::string& text) {
    return Eventually([&] { return Probe(arguments).find(text) != std::string::npos; });
  }
  // The bottom line of `screen`: the row before the closing border; none
  // when the probe failed or printed no screen, so an empty line is never
  // mistaken for a failure.
  std::optional<std::string> BottomLine(const std::string& layout) {
    std::string screen = Probe({"screen", "--layout", layout});
    size_t end = screen.rfind("\n+");
    size_t start = screen.rfind("\n|", end == std::string::npos ? 0 : end - 1);
    if (end == std::string::npos || start == std::string::npos) return std::nullopt;
    std::string row = screen.substr(start + 2, end - start - 2);
    return row.substr(0, row.find('|'));
  }
  bool BottomLineIs(const std::string& layout, const std::string& text) {
    return Eventually([&] {
      const auto row = BottomLine(layout);
      return row && row->substr(0, row->find_last_not_of(' ') + 1) == text;
    });
  }

  // A private home for everything the programs write, the user's restored after.
  common::testing::PrivateHome home_;
  fs::path folder_ = home_.Path();
  uint16_t port_ = 0;
};

TEST_F(ProgramTest, TheBoeingCduAsAPilotSeesIt) {
  Simulator sim(folder_, "Kestrane 737-800");
  ASSERT_TRUE(Connect(sim)) << sim.Output();
  ASSERT_TRUE(ProbeShows({"read", "0x5000", "4", "--as", "u32"}, "3735928559")) << sim.Output();
  EXPECT_EQ(Probe({"read", "0x5004", "1"}), "01\n");

  Probe({"type", "HELLO"});
  EXPECT_TRUE(BottomLineIs("boeing", "HELLO"));
  Probe({"press", "DEL"});
  EXPECT_TRUE(BottomLineIs("boeing", ""));
  Probe({"press", "DEL"});
  EXPECT_TRUE(BottomLineIs("boeing", "DELETE"));

  sim.Command("unload");
  EXPECT_TRUE(ProbeShows({"read", "0x5000", "4", "--as", "u32"}, "0\n"));
  sim.Command("vars");
  EXPECT_TRUE(Eventually([&] { return sim.Output().find("KSTRN_PRESENCE=0") != std::string::npos; })) << sim.Output();
}

TEST_F(ProgramTest, TheAirbusMcduStartsOnItsMenu) {
  Simulator sim(folder_, "Kestrane A320");
  ASSERT_TRUE(Connect(sim)) << sim.Output();
  ASSERT_TRUE(ProbeShows({"read", "0x5000", "4", "--as", "u32"}, "3405691582")) << sim.Output();
  EXPECT_TRUE(BottomLineIs("airbus", "SELECT DESIRED SYSTEM"));
  EXPECT_NE(Probe({"screen", "--layout", "airbus"}).find("MENU"), std::string::npos);
  Probe({"press", "1L", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", ""));
  Probe({"press", "CLR", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", "DEL"));
}

}  // namespace
