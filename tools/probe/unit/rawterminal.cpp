/*
 * Switches a terminal to raw mode on the alternate screen and gives it back however the process
 * ends. The constructor saves the mode in file-scope state, installs the handlers and registers
 * Restore at exit before going raw. The destructor restores the terminal and resets the handlers.
 * Stop signals and SIGWINCH only set flags, which the caller reads through StopRequested and
 * TakeResized. Crash signals restore the terminal, then re-raise with the default action so the
 * process still dies of that signal.
 */
#include "tools/probe/unit/rawterminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace probe {

namespace {

constexpr char EnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr char LeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// What the handlers need: only async-signal-safe calls touch these.
termios savedMode;
int savedFd = -1;
int screenFd = -1;
volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t resized = 0;

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void Restore() {
  if (savedFd < 0) return;
  tcsetattr(savedFd, TCSAFLUSH, &savedMode);
  if (screenFd >= 0) {
    ssize_t ignored = write(screenFd, LeaveScreen, sizeof LeaveScreen - 1);
    (void)ignored;
  }
  // Cleared so that a second Restore, whether from the destructor, atexit or a crash handler, does
  // nothing.
  savedFd = -1;
}

void OnStop(int) { stopRequested = 1; }
void OnResize(int) { resized = 1; }

void OnCrash(int signal) {
  Restore();
  std::signal(signal, SIG_DFL);
  // With the default action back, the process ends by this signal, so a shell sees 128 plus its
  // number.
  std::raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal wakes the loop out of its wait.
  sigaction(signal, &action, nullptr);
}

}  // namespace

RawTerminal::RawTerminal(int inputFd, int outputFd) : input_(inputFd), output_(outputFd) {
  if (!isatty(input_) || tcgetattr(input_, &savedMode) != 0) {
    error_ = "the unit needs a terminal on its standard input";
    return;
  }
  termios raw = savedMode;
  raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  // Without ISIG, Ctrl+C arrives as a byte for the key reader rather than as SIGINT.
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  for (int s : StopSignals) Handle(s, &OnStop);
  for (int s : CrashSignals) Handle(s, &OnCrash);
  Handle(SIGWINCH, &OnResize);
  savedFd = input_;
  screenFd = output_;
  // Static, so it is registered once however many terminals are made.
  static const bool restoredAtExit = std::atexit(Restore) == 0;
  (void)restoredAtExit;
  if (tcsetattr(input_, TCSAFLUSH, &raw) != 0) {
    error_ = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
    // The mode was never changed, so Restore must not run.
    savedFd = -1;
    return;
  }
  ssize_t ignored = write(output_, EnterScreen, sizeof EnterScreen - 1);
  (void)ignored;
}

RawTerminal::~RawTerminal() {
  Restore();
  for (int s : StopSignals) std::signal(s, SIG_DFL);
  for (int s : CrashSignals) std::signal(s, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
}

TerminalSize RawTerminal::Size() const {
  winsize size{};
  if (ioctl(output_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
  return {size.ws_row, size.ws_col};
}

bool RawTerminal::StopRequested() { return stopRequested != 0; }

bool RawTerminal::TakeResized() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

}  // namespace probe
