/*
 * Starts a program with posix_spawn, with its three standard streams on pipes and its environment
 * pointed at a private home, and lets the test thread and one reader thread share what it prints.
 * The reader thread polls both output pipes, appends under mutex_ to the combined and per-stream
 * texts, and wakes changed_ after each round. The wait methods sleep on changed_ until their text
 * or pattern appears, or until closed_ says both streams ended. Every way the child can end
 * (Running, Kill, Wait) goes through Reap, which clears pid_ so later calls do nothing, then waits
 * briefly for the reader to drain the pipes.
 */
#include "common/testing/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace common::testing {

namespace {

// The name part of a NAME=value entry; an entry with no '=' is all name.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with the home moved to `home`, then `extra`
// added or replacing.
std::vector<std::string> Environment(const fs::path& home, const std::vector<std::string>& extra) {
  std::vector<std::string> set = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                  "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                  "XDG_CACHE_HOME=" + (home / ".cache").string()};
  // Each extra entry first drops any earlier entry of the same name, so an extra XDG_CONFIG_HOME
  // replaces the home's, and a name given twice keeps its last value.
  for (const std::string& entry : extra) {
    std::erase_if(set, [&](const std::string& s) { return NameOf(s) == NameOf(entry); });
    set.push_back(entry);
  }
  std::vector<std::string> all;
  // Inherited variables pass unless set names them; XDG_DOCUMENTS_DIR and KESTRANE_LIBRARY_PATH
  // are always dropped here, yet an extra entry can still supply them because it sits in set.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = NameOf(entry);
    const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) { return NameOf(s) == name; });
    if (!replaced && name != "XDG_DOCUMENTS_DIR" && name != "KESTRANE_LIBRARY_PATH") all.push_back(entry);
  }
  all.insert(all.end(), set.begin(), set.end());
  return all;
}

// Points into the strings' own buffers with a null at the end, as argv and envp need; `strings`
// must stay alive and unchanged while the pointers are used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Shell-style code: a child ended by SIGTERM (15) gives 143; a status that is neither an exit nor
// a signal gives -1.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           ChildOptions options) {
  if (options.home.empty()) {
    ownHome_ = std::make_unique<TempFolder>();
    home_ = ownHome_->Path();
  } else {
    home_ = options.home;
  }
  // Writing to a child that has ended must fail, not end the test; the
  // child gets the default back below.
  ::signal(SIGPIPE, SIG_IGN);

  int in[2], out[2], err[2];
  // On failure the constructor returns with pid_ still -1, so Started is false, no reader thread
  // runs, and Wait returns -1.
  if (::pipe2(in, O_CLOEXEC) != 0) return;
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  // O_CLOEXEC closes the original pipe ends in the child at exec, while dup2 makes copies on 0, 1
  // and 2 without that flag, so the child keeps exactly those three.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with no signals blocked, whatever this thread blocks; setsigmask takes its
  // copy of the empty set before SIGPIPE is added, and SIGPIPE alone goes back to its default
  // action.
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // A bare name resolves under the build tree's bin/, never through PATH; posix_spawn takes the
  // path as given.
  const std::string path = program.find('/') == std::string::npos ? BuildPath("bin/" + program).string() : program;
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = Environment(home_, options.environment);
  // The pointer vectors are temporaries that live until the end of this full expression, which
  // covers the call.
  if (::posix_spawn(&pid_, path.c_str(), &actions, &attributes, Pointers(argv).data(), Pointers(envp).data()) != 0)
    pid_ = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // With the child's ends closed here, the output pipes reach end-of-file once the child closes
  // its own. With no read end of the input pipe left here either, a write after the child ended
  // fails with EPIPE instead of filling the pipe and blocking.
  input_ = in[1];
  // The reader starts even when the spawn failed; it then finds both pipes at their end at once
  // and sets closed_, so waits return without sitting out their timeouts.
  reader_ = std::thread([this, o = out[0], e = err[0]] { Read(o, e); });
  // Closing after the write lets the child see the end of its input, which cat needs in order to
  // finish.
  if (options.input) {
    Write(*options.input);
    CloseInput();
  }
}

ChildProcess::~ChildProcess() {
  // Kill reaps and waits for the reader to drain; stop_ then ends a reader whose pipes a
  // descendant still holds, which it notices within one 50 ms poll.
  Kill();
  CloseInput();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (reader_.joinable()) reader_.join();
}

void ChildProcess::Read(int out, int err) {
  // poll skips a pollfd whose fd is negative, which is how an ended stream drops out.
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
    }
    // Timeouts and interrupted polls only loop back, so stop_ is checked at least every 50 ms.
    if (::poll(fds, 2, 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      // revents may be POLLHUP with no data; read then returns 0, which counts as that stream's
      // end. The read runs without the lock, after poll reported the descriptor ready.
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      std::lock_guard lock(mutex_);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      // output_ keeps arrival order only as finely as one poll round: when both streams had data
      // in the same round, standard output's chunk goes first.
      output_.append(buffer, size_t(n));
      (i == 0 ? out_ : err_).append(buffer, size_t(n));
    }
    changed_.notify_all();
  }
  // A descriptor can still be open here only when stop_ ended the loop.
  for (const pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void ChildProcess::Write(const std::string& text) {
  size_t done = 0;
  // Loops over partial writes; any failure, such as EPIPE once the child is gone (SIGPIPE being
  // ignored), ends the write and drops the rest.
  while (input_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
}

void ChildProcess::CloseInput() {
  // A second call does nothing, as input_ is -1 by then.
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

void ChildProcess::Signal(int signal) {
  // The check keeps kill from ever getting 0 or -1, which would signal this process group or every
  // process this one may signal.
  if (pid_ > 0) ::kill(pid_, signal);
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  size_t found = std::string::npos;
  // The predicate runs under the lock, and once more when the timeout passes, so found matches the
  // output at return. Only text after scanned_ counts: with "ready\nready\n" the first call finds
  // offset 0 and moves scanned_ to 5, the second finds 6, and a third finds nothing and leaves
  // scanned_ alone.
  changed_.wait_for(lock, timeout, [&] {
    found = output_.find(text, scanned_);
    return found != std::string::npos || closed_;
  });
  if (found == std::string::npos) return false;
  scanned_ = found + text.size();
  return true;
}

std::vector<std::string> ChildProcess::WaitForMatch(const std::regex& pattern, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::smatch match;
  // Unlike WaitForOutput, this ignores scanned_ and searches all the output every time.
  changed_.wait_for(lock, timeout, [&] { return std::regex_search(output_, match, pattern) || closed_; });
  if (match.empty() && !std::regex_search(output_, match, pattern)) return {};
  // The match holds iterators into output_, so it is copied into strings while the lock still
  // keeps the reader from appending; element 0 is the whole match, then each group.
  return std::vector<std::string>(match.begin(), match.end());
}

uint16_t ChildProcess::WaitForPort(std::chrono::milliseconds timeout) {
  // The whole number: what follows it (the line's end, or the comma before
  // a locked server's note) has been read too.
  const auto match = WaitForMatch(std::regex("listening on \\S+:(\\d+)[,\\s]"), timeout);
  return match.empty() ? 0 : uint16_t(std::stoi(match[1]));
}

void ChildProcess::Reap(int status) {
  // Clearing pid_ makes later Signal, Kill and Running do nothing, and makes Wait return exitCode_
  // directly.
  exitCode_ = ExitCodeOf(status);
  pid_ = -1;
  // The child's end of the pipes is closed now (unless it left a child of
  // its own holding them): the rest of what it wrote arrives at once.
  std::unique_lock lock(mutex_);
  // The 5-second bound keeps a descendant that holds the pipes from stalling the test; the call
  // then returns with the output possibly incomplete.
  changed_.wait_for(lock, std::chrono::seconds(5), [&] { return closed_; });
}

bool ChildProcess::Running() {
  int status = 0;
  // waitpid returns 0 while the child still runs, so Running answers true without reaping.
  if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == 0) return pid_ > 0;
  Reap(status);
  return false;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL cannot be caught, so the blocking waitpid returns once the child is gone, and the
  // status gives 128 + 9.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  Reap(status);
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return exitCode_;
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  // Polls every 5 ms rather than blocking, so the deadline can be checked.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      // Kill stores 128 + SIGKILL; it is overwritten with -1, the value the header gives for a
      // timeout, and later Wait calls return that too.
      Kill();
      return exitCode_ = -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Reap(status);
  return exitCode_;
}

// Copies under the lock, since the reader thread may be appending.
std::string ChildProcess::Output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

std::string ChildProcess::Out() const {
  std::lock_guard lock(mutex_);
  return out_;
}

std::string ChildProcess::Err() const {
  std::lock_guard lock(mutex_);
  return err_;
}

}  // namespace common::testing
