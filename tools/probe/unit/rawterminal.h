// The terminal in raw mode for the unit, given back as it was on every way
// out: a normal return, Ctrl+C, SIGINT/SIGTERM/SIGHUP, and a crash.
#pragma once

#include <string>

namespace probe {

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

class RawTerminal {
 public:
  // Raw input, no echo, Ctrl+C as a key; the alternate screen, so the
  // scrollback keeps what was there and gets nothing of the unit.
  RawTerminal(int inputFd, int outputFd);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  // Empty when the terminal is in raw mode; else why not.
  const std::string& Error() const { return error_; }
  TerminalSize Size() const;

  // A stop signal arrived.
  static bool StopRequested();
  // The window changed size since the last call.
  static bool TakeResized();

 private:
  int input_;
  int output_;
  std::string error_;
};

}  // namespace probe
