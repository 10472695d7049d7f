#include "tools/probe/unit/unit.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "common/unitside.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/session.h"
#include "tools/probe/screentext.h"
#include "tools/probe/unit/rawterminal.h"
#include "tools/probe/unit/simconsole.h"
#include "tools/probe/unit/terminalkeys.h"
#include "tools/probe/unit/unitview.h"

namespace probe {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The screen is read this often at rest, and the written key's byte this
// often while presses wait, so a burst goes at the gauge's pace.
constexpr milliseconds RestPoll{50};
constexpr milliseconds KeyPoll{5};
// An ESC with nothing after it for this long is the Escape key.
constexpr milliseconds EscapeWait{40};
constexpr size_t AnswerLines = 8;

class Unit {
 public:
  Unit(const exchange::SessionOptions& link, const UnitOptions& options)
      : link_(link),
        options_(options),
        console_(options.consoleInput, options.consoleLog),
        style_{LocaleTakesUtf8(), true} {}

  int Run(RawTerminal& terminal);
  void Poll();
  // Not empty once the server refused the key: retrying cannot help.
  const std::string& KeyRefusal() const { return keyRefusal_; }

 private:
  void OnKey(const TerminalKey& key);
  void OnConsoleKey(const TerminalKey& key);
  std::vector<std::string> Frame(TerminalSize size);
  milliseconds NextWait(Clock::time_point now) const;

  exchange::Session link_;
  UnitOptions options_;
  SimConsole console_;
  ScreenStyle style_;

  std::string linkProblem_;
  std::string keyRefusal_;
  Clock::time_point nextPoll_{};
  exchange::GaugeStatusCopy status_;
  exchange::PublishedScreen screen_;
  bool keysRefused_ = false;  // a press found the queue full

  bool typingCommand_ = false;
  std::string command_;
  std::string lastCommand_;
  std::string consoleProblem_;
  bool quit_ = false;
};

void Unit::Poll() {
  if (!link_.IsOpen()) {
    if (!link_.ReconnectDue()) return;
    if (!link_.Reconnect()) {
      linkProblem_ = link_.FailureLine();
      if (link_.LastFailure() == fsuipc::Result::KeyRequired || link_.LastFailure() == fsuipc::Result::KeyRejected ||
          link_.LastFailure() == fsuipc::Result::ServerUnlocked) {
        keyRefusal_ = linkProblem_;
        quit_ = true;
      }
      return;
    }
    linkProblem_.clear();
  }
  // The state, the screen and the key ring's head in one exchange; the
  // screen copy is only shown while the gauge is operational.
  exchange::ReadList reads = exchange::StatusReadList(status_);
  const exchange::ReadList screen = exchange::ScreenReadList(options_.layout, screen_);
  for (size_t i = 0; i < screen.count; ++i) reads.items[reads.count++] = screen.items[i];
  if (!link_.Exchange(reads)) {
    linkProblem_ = "lost the offset server at " + link_.ServerText() + ": " + fsuipc::ResultText(link_.LastFailure());
    return;
  }
  exchange::FinishScreenRead(options_.layout, screen_);
}

void Unit::OnKey(const TerminalKey& key) {
  if (key.kind == TerminalKey::Interrupt) {
    quit_ = true;
    return;
  }
  if (typingCommand_) {
    OnConsoleKey(key);
    return;
  }
  if (key.kind == TerminalKey::Character && key.character == ':') {
    typingCommand_ = true;
    command_.clear();
    return;
  }
  auto name = UnitKeyName(options_.layout, key);
  if (!name) return;
  auto write = exchange::KeyFor(options_.layout, *name);
  if (!write) return;
  // Sent at once, in the event that pressed it.
  keysRefused_ = !link_.Press(*write);
}

void Unit::OnConsoleKey(const TerminalKey& key) {
  switch (key.kind) {
    case TerminalKey::Character:
      if (command_.size() < 200) command_ += key.character;
      break;
    case TerminalKey::Backspace:
      if (!command_.empty()) command_.pop_back();
      break;
    case TerminalKey::Escape: typingCommand_ = false; break;
    case TerminalKey::Enter:
      typingCommand_ = false;
      if (command_.empty()) break;
      lastCommand_ = command_;
      consoleProblem_.clear();
      if (!console_.Available()) {
        consoleProblem_ = "no simulator console here: start the unit with --console and --console-log";
      } else {
        console_.Send(command_, &consoleProblem_);
      }
      break;
    default: break;
  }
}

std::vector<std::string> Unit::Frame(TerminalSize size) {
  std::vector<std::string> lines;
  std::string state;
  const exchange::GaugeState gauge = exchange::StateOf(status_, options_.layout);
  if (!link_.IsOpen()) {
    state = linkProblem_.empty() ? "connecting to " + link_.ServerText() : linkProblem_;
  } else {
    state = gauge == exchange::GaugeState::Operational ? "operational" : StateText(gauge, status_);
  }
  // Side R says so, as the windows and the web page do; side L is the unit
  // of a one-unit cockpit and says nothing more.
  const char* side = link_.Side() == common::UnitSide::R ? " (R)" : "";
  std::string head = std::string("Kestrane ") + exchange::LayoutName(options_.layout) + " unit" + side + " - " + state;
  if (keysRefused_ && link_.KeysFull()) {
    head += "   \x1b[1;31mKEYS FULL: wait for the unit\x1b[0m";
  } else if (link_.KeysPending() > 1) {
    head += "   keys waiting: " + std::to_string(link_.KeysPending());
  }
  lines.push_back(head);
  if (link_.IsOpen() && gauge == exchange::GaugeState::Operational) {
    std::string screen = RenderScreen(options_.layout, screen_, style_);
    for (size_t start = 0, end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(screen.substr(start, end - start));
  } else {
    const std::string border = "+" + std::string(ScreenColumns, '-') + "+";
    lines.push_back(border);
    for (int i = 0; i < 2 * exchange::RowCount + 2; ++i) lines.push_back("|" + std::string(ScreenColumns, ' ') + "|");
    lines.push_back(border);
  }
  for (const std::string& help : KeyHelpLines(options_.layout)) lines.push_back(help);
  lines.push_back("");
  if (typingCommand_) {
    lines.push_back("simulator console: " + command_ + "\x1b[7m \x1b[0m   (Enter sends, Esc cancels)");
  } else if (!lastCommand_.empty()) {
    lines.push_back("simulator console: " + lastCommand_);
  }
  if (!consoleProblem_.empty()) {
    lines.push_back(consoleProblem_);
  } else if (!lastCommand_.empty()) {
    // Long answers (the command list) are wrapped, not cut.
    const size_t width = size_t(std::max(size.columns - 2, 20));
    for (const std::string& answer : console_.Answer(AnswerLines)) {
      for (size_t at = 0; at == 0 || at < answer.size(); at += width) lines.push_back("  " + answer.substr(at, width));
    }
  }
  return lines;
}

milliseconds Unit::NextWait(Clock::time_point now) const {
  if (now >= nextPoll_) return milliseconds(0);
  return std::chrono::duration_cast<milliseconds>(nextPoll_ - now) + milliseconds(1);
}

int Unit::Run(RawTerminal& terminal) {
  std::string pending;
  std::string shown;
  bool redraw = true;
  Clock::time_point escapeSince{};  // when the unfinished key in `pending` began
  while (!quit_ && !RawTerminal::StopRequested()) {
    Clock::time_point now = Clock::now();
    if (now >= nextPoll_) {
      Poll();
      nextPoll_ = now + (link_.KeysPending() == 0 ? RestPoll : KeyPoll);
    }
    if (RawTerminal::TakeResized()) redraw = true;
    // Drawn only when something changed: at rest the terminal gets nothing.
    const TerminalSize size = terminal.Size();
    const std::string frame = InPlaceFrame(Frame(size), size);
    if (redraw || frame != shown) {
      const std::string out = redraw ? "\x1b[2J" + frame : frame;
      ssize_t ignored = write(STDOUT_FILENO, out.data(), out.size());
      (void)ignored;
      shown = frame;
      redraw = false;
    }

    milliseconds wait = NextWait(Clock::now());
    if (!pending.empty()) wait = std::min(wait, EscapeWait);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, int(wait.count())) > 0) {
      char buffer[256];
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, size_t(n));
    }
    const bool escapeTimedOut = !pending.empty() && Clock::now() - escapeSince >= EscapeWait;
    for (const TerminalKey& key : TakeKeys(pending, escapeTimedOut)) {
      if (key.kind == TerminalKey::Redraw) redraw = true;
      OnKey(key);
    }
    if (pending.empty()) escapeSince = Clock::now();
    // A written key is read back soon, so the next follows at the gauge's pace.
    if (link_.KeysPending() > 0) nextPoll_ = std::min(nextPoll_, Clock::now() + KeyPoll);
  }
  return keyRefusal_.empty() ? 0 : 1;
}

}  // namespace

int RunUnit(const exchange::SessionOptions& link, const UnitOptions& options, std::ostream& err) {
  Unit unit(link, options);
  // A server that is not up yet is waited for in the unit; one that refuses
  // our key is said at once, before the terminal is taken.
  unit.Poll();
  int code = 1;
  if (unit.KeyRefusal().empty()) {
    RawTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
    if (!terminal.Error().empty()) {
      err << "kestrane-probe: " << terminal.Error() << "\n";
      return 1;
    }
    code = unit.Run(terminal);
  }
  // After the terminal is back to normal, so the line stays readable.
  if (!unit.KeyRefusal().empty()) err << unit.KeyRefusal() << "\n";
  return code;
}

}  // namespace probe
