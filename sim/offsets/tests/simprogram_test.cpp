// kestrane-sim as a user runs it: the offset server answers while the frame
// loop runs, says where it listens, and stops cleanly at the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/fsuipc/link.h"

extern char** environ;

namespace {

// The simulator with its standard input and error on pipes.
class Simulator {
 public:
  explicit Simulator(std::vector<std::string> arguments) {
    int in[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::string program = std::string(std::getenv("KESTRANE_BUILD_DIR")) + "/bin/kestrane-sim";
    arguments.insert(arguments.begin(),
                     {program, "--root", std::string(std::getenv("KESTRANE_BUILD_DIR")) + "/simroot"});
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A home of its own: the simulator records its folder in the config folder.
    std::string pattern = "/tmp/kestrane-simprogram-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder";
    home_ = pattern;
    std::vector<std::string> variables = {"HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/config",
                                          "XDG_DATA_HOME=" + home_ + "/data"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0) variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(err[1]);
    input_ = in[1];
    error_ = err[0];
  }
  ~Simulator() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(input_);
    close(error_);
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  void Type(const std::string& line) { (void)!write(input_, line.data(), line.size()); }

  // Standard error until `pattern` matches (or 10 s pass).
  std::smatch WaitForError(const std::regex& pattern) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::smatch match;
    while (!std::regex_search(errors, match, pattern) && std::chrono::steady_clock::now() < deadline) {
      pollfd p{error_, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char buffer[4096];
        ssize_t n = read(error_, buffer, sizeof buffer);
        if (n <= 0) break;
        errors.append(buffer, size_t(n));
      }
    }
    return match;
  }

  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int error_ = -1;
  std::string home_;
};

TEST(SimProgram, ServesOffsetsWhileRunningAndStopsCleanly) {
  Simulator sim({"--port", "0", "--rate", "60"});
  auto listening = sim.WaitForError(std::regex("offsets: listening on 127\\.0\\.0\\.1:(\\d+)"));
  ASSERT_FALSE(listening.empty()) << sim.errors;
  uint16_t port = uint16_t(std::stoi(listening[1]));

  fsuipc::Link link;
  fsuipc::Result r;
  ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", port}, &r)) << fsuipc::ResultText(r);
  uint32_t id = 0xCAFEBABE, back = 0;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(link.QueueWrite(0x5000, 4, &id, &r) && link.QueueRead(0x5000, 4, &back, &r));
    ASSERT_TRUE(link.Process(&r)) << fsuipc::ResultText(r);
    EXPECT_EQ(back, id);
    ++id;
  }
  link.Close();
  sim.Type("quit\n");
  EXPECT_EQ(sim.Wait(), 0);
  EXPECT_FALSE(
      sim.WaitForError(std::regex("offsets: stopped listening on 127\\.0\\.0\\.1:" + std::to_string(port))).empty())
      << sim.errors;
  EXPECT_FALSE(sim.WaitForError(std::regex("offsets: 127\\.0\\.0\\.1:\\d+ disconnected")).empty()) << sim.errors;
}

// Clients tell a simulator that stands still from a gauge that does not answer.
TEST(SimProgram, PublishesWhetherItIsPaused) {
  Simulator sim({"--port", "0", "--rate", "60", "--paused"});
  auto listening = sim.WaitForError(std::regex("offsets: listening on 127\\.0\\.0\\.1:(\\d+)"));
  ASSERT_FALSE(listening.empty()) << sim.errors;
  fsuipc::Link link;
  fsuipc::Result r;
  ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", uint16_t(std::stoi(listening[1]))}, &r)) << fsuipc::ResultText(r);
  const auto indicatorBecomes = [&](uint16_t wanted) {
    uint16_t indicator = 0xFFFF;
    for (int i = 0; i < 200 && indicator != wanted; ++i) {
      if (!link.QueueRead(0x0264, 2, &indicator, &r) || !link.Process(&r)) return false;
      if (indicator != wanted) usleep(10'000);
    }
    return indicator == wanted;
  };
  EXPECT_TRUE(indicatorBecomes(1));
  sim.Type("resume\n");
  EXPECT_TRUE(indicatorBecomes(0));
  sim.Type("pause\n");
  EXPECT_TRUE(indicatorBecomes(1));
  link.Close();
  sim.Type("quit\n");
  EXPECT_EQ(sim.Wait(), 0);
}

TEST(SimProgram, RunsWithoutTheServerWhenAskedAndRefusesATakenPort) {
  Simulator first({"--port", "0"});
  auto listening = first.WaitForError(std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"));
  ASSERT_FALSE(listening.empty()) << first.errors;
  std::string port = listening[1];

  Simulator second({"--port", port});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_FALSE(second
                   .WaitForError(std::regex("kestrane-sim: cannot listen on 127\\.0\\.0\\.1:" + port +
                                            ": Address already in use"))
                   .empty())
      << second.errors;

  Simulator without({"--port", port, "--no-offset-server"});
  without.Type("offsets\nquit\n");
  EXPECT_EQ(without.Wait(), 0);
  // Everything it said, up to its start-up line, and no listener in it.
  ASSERT_FALSE(without.WaitForError(std::regex("type 'help' for commands")).empty()) << without.errors;
  EXPECT_EQ(without.errors.find("offsets:"), std::string::npos) << without.errors;
}

}  // namespace
