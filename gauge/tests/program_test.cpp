// The gauge as a user meets it: kestrane-sim loading an aircraft of the
// bundled folder, driven through its console, and kestrane-probe reading and
// pressing over the network link.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return std::getenv("KESTRANE_BUILD_DIR"); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A port nobody listens on right now.
uint16_t FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// kestrane-sim with its console on a pipe and its output in files.
class Simulator {
 public:
  Simulator(const fs::path& folder, const std::string& aircraft, uint16_t port) : out_(folder / "sim-out.txt") {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "sim-err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> arguments = {(BuildDir() / "bin" / "kestrane-sim").string(),
                                          "--root",
                                          (BuildDir() / "simroot").string(),
                                          "--aircraft",
                                          aircraft,
                                          "--port",
                                          std::to_string(port)};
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
  std::string Output() const { return ReadFile(out_); }

 private:
  fs::path out_;
  pid_t pid_ = -1;
  int console_ = -1;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrane-gauge-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    port_ = FreePort();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // kestrane-probe's standard output; empty when it failed.
  std::string Probe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {(BuildDir() / "bin" / "kestrane-probe").string(), "--server",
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
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ReadFile(out) : "";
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
  // The bottom line of `screen`: the row before the closing border.
  std::string BottomLine(const std::string& layout) {
    std::string screen = Probe({"screen", "--layout", layout});
    size_t end = screen.rfind("\n+");
    size_t start = screen.rfind("\n|", end == std::string::npos ? 0 : end - 1);
    if (end == std::string::npos || start == std::string::npos) return "";
    std::string row = screen.substr(start + 2, end - start - 2);
    return row.substr(0, row.find('|'));
  }
  bool BottomLineIs(const std::string& layout, const std::string& text) {
    return Eventually([&] {
      std::string row = BottomLine(layout);
      return row.substr(0, row.find_last_not_of(' ') + 1) == text;
    });
  }

  fs::path folder_;
  uint16_t port_ = 0;
};

TEST_F(ProgramTest, TheBoeingCduAsAPilotSeesIt) {
  Simulator sim(folder_, "Kestrane 737-800", port_);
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
  EXPECT_TRUE(Eventually([&] { return sim.Output().find("KSTRN_PRESENCE=0") != std::string::npos; }))
      << sim.Output();
}

TEST_F(ProgramTest, TheAirbusMcduStartsOnItsMenu) {
  Simulator sim(folder_, "Kestrane A320", port_);
  ASSERT_TRUE(ProbeShows({"read", "0x5000", "4", "--as", "u32"}, "3405691582")) << sim.Output();
  EXPECT_TRUE(BottomLineIs("airbus", "SELECT DESIRED SYSTEM"));
  EXPECT_NE(Probe({"screen", "--layout", "airbus"}).find("MENU"), std::string::npos);
  Probe({"press", "1L", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", ""));
  Probe({"press", "CLR", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", "DEL"));
}

}  // namespace
