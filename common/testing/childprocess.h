// A program a test starts: its own home, its standard input on a pipe, both
// its output streams read all along on a thread of their own (a child that
// writes much never blocks on a full pipe while the test is busy), waits for
// what it prints, and a SIGKILL and reap when the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/testfiles.h"

namespace common::testing {

struct ChildOptions {
  // NAME=value entries added to the environment, or replacing what the
  // private home sets.
  std::vector<std::string> environment = {};
  // The folder HOME and the XDG folders point into; a fresh temporary folder
  // (removed at the end) when empty.
  std::filesystem::path home = {};
  // Written to standard input at the start, which is then closed; without
  // it standard input stays open for Write.
  std::optional<std::string> input = {};
};

class ChildProcess {
 public:
  // `program` is a path, or a name under the build tree's bin/.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments, ChildOptions options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Not ended yet (an ended child is reaped here).
  bool Running();
  pid_t Pid() const { return pid_; }
  // Where its HOME points.
  const std::filesystem::path& Home() const { return home_; }

  // To its standard input (nothing once that is closed or the child ended).
  void Write(const std::string& text);
  void CloseInput();
  void Signal(int signal);

  // Until its output holds `text` after what earlier calls of this found
  // (true), the timeout passes or the child closes its output.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Until `pattern` matches anywhere in its output: the match and its
  // groups, or nothing.
  std::vector<std::string> WaitForMatch(const std::regex& pattern,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The port of its first "listening on ADDRESS:PORT" line (servers of this
  // project listen on port 0 in tests and say what they took); 0 when it
  // never said.
  uint16_t WaitForPort(std::chrono::milliseconds timeout = std::chrono::seconds(30));

  // SIGKILL and reap; nothing once it ended.
  void Kill();
  // Its exit code once it ends, 128 + the signal that ended it, or -1 when
  // it did not end within the timeout (it is then killed). All it wrote is
  // read by the time this returns.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));

  // Both streams in the order they came, standard output, standard error.
  std::string Output() const;
  std::string Out() const;
  std::string Err() const;

 private:
  void Read(int out, int err);
  void Reap(int status);

  std::unique_ptr<TempFolder> ownHome_;
  std::filesystem::path home_;
  pid_t pid_ = -1;
  int exitCode_ = -1;
  int input_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_, out_, err_;
  size_t scanned_ = 0;
  bool closed_ = false;  // both streams at their end
  bool stop_ = false;
  std::thread reader_;
};

}  // namespace common::testing
