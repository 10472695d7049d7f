/*
 * Runs one probe command against the offset server. RunProbe parses the arguments and answers help
 * and version without a server. It then resolves the server and key file, and sends unit to
 * RunUnit and watch to DoWatch, whose session's failure lines are discarded. Every other command
 * first opens a Session, which prints each failed exchange as one line on err and returns false.
 * press and type go through SendPresses, which keeps exchanging until the gauge has drained the
 * key ring or KeyWait passes with no progress.
 */
#include "tools/probe/probe.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "common/version.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/exchange/session.h"
#include "platform/exchange/simulatorstate.h"
#include "tools/probe/probeargs.h"
#include "tools/probe/screentext.h"
#include "tools/probe/unit/unit.h"

namespace probe {

namespace {

using exchange::Layout;

// How long `press` and `type` wait for the gauge to take a key.
constexpr auto KeyWait = std::chrono::seconds(2);
// Pause between polls of the key ring and of side R's opening, short against KeyWait so a taken
// key is seen within a few milliseconds.
constexpr auto KeyPoll = std::chrono::milliseconds(5);

// One run's session with the server; every failure is said as one line.
class Session {
 public:
  // The options are moved into the exchange session; only a reference to err is kept, so the
  // stream must outlive this Session.
  Session(exchange::SessionOptions options, std::ostream& err) : session_(std::move(options)), err_(err) {}

  // Direct access for the key-ring calls (Press, KeysPending, KeysUnsent) and for FailureLine when
  // a failure must not go to err.
  exchange::Session& Link() { return session_; }
  // On a failed open the failure line is printed and false returned; the side R wait runs only
  // after a successful open.
  bool Open() {
    if (!Said(session_.Open())) return false;
    WaitForSideR();
    return true;
  }
  // destination must hold at least size bytes.
  bool Read(uint32_t offset, uint32_t size, void* destination) {
    return Said(session_.Read(offset, size, destination));
  }
  bool Write(uint32_t offset, uint32_t size, const void* source) { return Said(session_.Write(offset, size, source)); }
  bool ReadFields(const exchange::ReadList& fields) { return Said(session_.ReadFields(fields)); }
  // Fills status from the gauge status fields in one ReadFields exchange.
  bool ReadStatus(exchange::GaugeStatusCopy& status) { return ReadFields(exchange::StatusReadList(status)); }
  // Reads the key ring's head back and sends what waits.
  bool Exchange() { return Said(session_.Exchange({})); }

 private:
  // Side R's unit is opened by the gauge's next step after the ask: a
  // command waits for it as for a key, and goes on without it (it then
  // finds no gauge) when none comes.
  void WaitForSideR() {
    // Side L needs no wait, so Open returns at once.
    if (session_.Side() != common::UnitSide::R) return;
    const auto deadline = std::chrono::steady_clock::now() + KeyWait;
    for (;;) {
      session_.Poll(true);
      // The loop ends on a dropped link, on a nonzero gauge id (side R's unit is open), or at the
      // deadline below; none of these is reported here.
      if (!session_.IsOpen() || session_.Gauge().gaugeId != 0) return;
      if (std::chrono::steady_clock::now() >= deadline) return;
      std::this_thread::sleep_for(KeyPoll);
    }
  }
  // Every exchange result passes through here: false prints the session's failure line once, so
  // callers only pass Failed up and never print it again.
  bool Said(bool done) {
    if (!done) err_ << session_.FailureLine() << "\n";
    return done;
  }

  exchange::Session session_;
  std::ostream& err_;
};

// The buffer is exactly size bytes; the parser already refused a size that does not split into
// whole values of the chosen format, so FormatValue's result is used without a check.
int DoRead(const ProbeArgs& a, Session& session, std::ostream& out) {
  std::vector<uint8_t> bytes(a.size);
  if (!session.Read(a.offset, a.size, bytes.data())) return Failed;
  out << *FormatValue(bytes, a.format) << "\n";
  return Done;
}

// The parser built the bytes: a little-endian number, text with its terminator, or raw hex. They
// go out in one write.
int DoWrite(const ProbeArgs& a, Session& session) {
  return session.Write(a.offset, uint32_t(a.writeBytes.size()), a.writeBytes.data()) ? Done : Failed;
}

// The layout the command works on: --layout, else the loaded gauge's.
std::optional<Layout> ChooseLayout(const ProbeArgs& a, Session& session, std::ostream& err, bool* failed) {
  *failed = false;
  // An explicit --layout wins without reading anything from the server.
  if (a.layout) return a.layout;
  exchange::GaugeStatusCopy status;
  if (!session.ReadStatus(status)) {
    *failed = true;
    return std::nullopt;
  }
  // A gauge id with no layout (0 when no gauge is loaded, as the tests show) gives no layout and
  // failed stays false. Both callers still return Failed, having printed either this line or the
  // read's failure line.
  auto layout = exchange::LayoutOfGaugeId(status.gaugeId);
  if (!layout) err << "kestrane-probe: no gauge is loaded, so the layout is unknown (give --layout)\n";
  return layout;
}

// Sends the presses in order and returns once the gauge has taken every
// one, so the next command sees what they did; gives up when the gauge takes
// nothing for KeyWait. The presses sent by then stay in the key ring, and the
// gauge takes them whenever it runs again: said, so that no one sends them
// twice.
int SendPresses(Session& session, const std::vector<exchange::KeyWrite>& presses, const char* what, std::ostream& err) {
  // Each pass queues what the link accepts, exchanges once, and compares the outstanding count
  // before and after to see whether the gauge took anything.
  exchange::Session& link = session.Link();
  size_t queued = 0;
  auto deadline = std::chrono::steady_clock::now() + KeyWait;
  for (;;) {
    while (queued < presses.size() && link.Press(presses[queued])) ++queued;
    // Outstanding presses are those not yet handed to the link plus those the link still holds.
    // For example, 5 presses with 3 queued and 2 still pending give 2 + 2 = 4.
    const size_t before = presses.size() - queued + link.KeysPending();
    if (!session.Exchange()) return Failed;
    // Counted again after the exchange has read the ring's head back; a smaller number means the
    // gauge took at least one press.
    const size_t left = presses.size() - queued + link.KeysPending();
    if (left == 0) return Done;
    auto now = std::chrono::steady_clock::now();
    // Any progress restarts the wait, so a long text is not cut off after 2 s. Only 2 s in which
    // nothing is taken ends in failure.
    if (left < before) deadline = now + KeyWait;
    if (now >= deadline) {
      err << "kestrane-probe: the gauge did not take " << what << " within "
          << std::chrono::duration_cast<std::chrono::seconds>(KeyWait).count() << " s";
      // A paused simulator runs no gauge, so nothing takes keys until it resumes.
      uint16_t paused = 0;
      if (session.Read(exchange::PauseIndicatorOffset, sizeof paused, &paused) && paused != 0) {
        err << ": the simulator is paused ('resume' on its console)";
      }
      // Presses never handed to the link, plus those the link holds but has not sent, are unsent.
      // The rest of left are in the ring: left 4 with unsent 1 gives 3 queued.
      const size_t unsent = presses.size() - queued + link.KeysUnsent();
      // One press in the ring takes the singular wording, as the paused-simulator test expects;
      // any other count takes the plural.
      if (const size_t inRing = left - unsent; inRing == 1) {
        err << "; it is queued, not yet taken, and the gauge takes it when it runs again (do not send it again)";
      } else {
        err << "; " << inRing
            << " are queued, not yet taken, and the gauge takes them when it runs again (do not send them again)";
      }
      if (unsent > 0) err << "; the " << unsent << " after them were not sent";
      err << "\n";
      return Failed;
    }
    std::this_thread::sleep_for(KeyPoll);
  }
}

// The failed flag is set but not read here: a failed status read and an unknown layout both return
// Failed.
int DoPress(const ProbeArgs& a, Session& session, std::ostream& out, std::ostream& err) {
  bool failed = false;
  auto layout = ChooseLayout(a, session, err, &failed);
  if (!layout) return Failed;
  // An unknown key name is a usage error (exit 2). The message lists that layout's key names, so
  // the user sees what to type.
  auto key = exchange::KeyFor(*layout, a.key);
  if (!key) {
    err << "kestrane-probe: the " << exchange::LayoutName(*layout) << " unit has no key \"" << a.key
        << "\"; its keys: " << exchange::KeyNamesText(*layout) << "\n";
    return Usage;
  }
  // Nothing is printed to out until the gauge has taken the key, so a script sees the line only on
  // success.
  if (int code = SendPresses(session, {*key}, "the key", err); code != Done) return code;
  char line[64];
  // The offset is printed as four zero-padded uppercase hex digits and the value in decimal.
  std::snprintf(line, sizeof line, "0x%04X = %u", key->offset, key->value);
  out << "pressed " << a.key << " (" << line << ")\n";
  return Done;
}

// Every character is checked before the server is asked for a layout, so an untypeable one ("A?"
// in the tests) is a usage error and nothing is sent.
int DoType(const ProbeArgs& a, Session& session, std::ostream& err) {
  std::vector<uint8_t> bytes;
  for (char c : a.text) {
    auto byte = exchange::TypedByte(c);
    if (!byte) {
      err << "kestrane-probe: the unit has no key for '" << c << "'\n";
      return Usage;
    }
    bytes.push_back(*byte);
  }
  bool failed = false;
  auto layout = ChooseLayout(a, session, err, &failed);
  if (!layout) return Failed;
  std::vector<exchange::KeyWrite> presses;
  // Each byte goes to the layout's single typed-character offset, and the vector's order is the
  // order the gauge takes them.
  for (uint8_t byte : bytes) presses.push_back({exchange::TypedCharOffset(*layout), byte, true});
  return SendPresses(session, presses, "the typed character", err);
}

// One screen as text; false when the exchange failed.
bool ScreenText(const ProbeArgs& a, Session& session, std::string& text) {
  exchange::GaugeStatusCopy status;
  if (!session.ReadStatus(status)) return false;
  // Any state but operational is shown as one line of text and still counts as success; only a
  // failed exchange returns false.
  auto state = exchange::StateOf(status, a.layout);
  if (state != exchange::GaugeState::Operational) {
    text = StateText(state, status) + "\n";
    return true;
  }
  Layout layout = a.layout ? *a.layout : *exchange::LayoutOfGaugeId(status.gaugeId);
  exchange::PublishedScreen screen;
  // Two exchanges: the status first, then the screen fields, which are read only once the gauge is
  // operational.
  if (!session.ReadFields(exchange::ScreenReadList(layout, screen))) return false;
  exchange::FinishScreenRead(layout, screen);
  // The screen is plain text; UTF-8 box characters are used only when the locale names UTF-8.
  text = RenderScreen(layout, screen, {LocaleTakesUtf8(), false});
  return true;
}

int DoScreen(const ProbeArgs& a, Session& session, std::ostream& out) {
  std::string text;
  if (!ScreenText(a, session, text)) return Failed;
  out << text;
  return Done;
}

// Redraws in place; a lost server is shown and retried, not fatal.
int DoWatch(const ProbeArgs& a, Session& session, std::ostream& out, bool connected) {
  // With no --count this loops until the process is stopped. Every pass counts as one screen,
  // including a pass that draws only a failure line.
  for (uint64_t shown = 0; !a.count || shown < *a.count; ++shown) {
    // There is no sleep before the first screen, so the first draw comes at once.
    if (shown > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.intervalMs));
    std::string text;
    // A lost link is reopened on every pass. Open's failure line goes to the Session's stream,
    // which watch discards.
    if (!connected) connected = session.Open();
    if (connected && !ScreenText(a, session, text)) connected = false;
    // The failure line is drawn in place of the screen, so the user sees why while the link is
    // retried.
    if (!connected) text = session.Link().FailureLine() + "\n";
    // Cursor home and clear screen before each draw, so the screen is redrawn in place instead of
    // scrolling.
    out << "\x1b[H\x1b[2J" << text << std::flush;
  }
  return Done;
}

}  // namespace

const char* UsageText() {
  return "usage: kestrane-probe [--server HOST:PORT] [--key-file FILE] COMMAND\n"
         "  read OFFSET SIZE [--as hex|u8|u16|u32|f64|text]\n"
         "  write OFFSET (--u8 V | --u16 V | --u32 V | --text S | --hex BYTES)\n"
         "  press KEY [--layout boeing|airbus] [--side L|R]\n      KEY e.g. LEGS, \"INIT REF\", 1L, 6R, CLR, DEL, SP, "
         "A\n"
         "  type TEXT [--layout boeing|airbus] [--side L|R]\n"
         "  screen [--layout boeing|airbus] [--side L|R]\n"
         "  watch [--interval MS] [--count N] [--layout boeing|airbus] [--side L|R]\n"
         "  unit --layout boeing|airbus [--side L|R] [--console PIPE --console-log FILE]\n"
         "      the unit in this terminal; : sends a line to the simulator's console\n"
         "      when it reads PIPE and writes FILE\n"
         "  --help | --version  print this help, or the version, and exit\n"
         "--side R is the second unit of a two-unit cockpit (default L, the first).\n"
         "Offsets are hex (0x5008) or decimal. The server is --server, else\n"
         "KESTRANE_SERVER, else [Link] Server=/Port= in $XDG_CONFIG_HOME/kestrane/link.cfg,\n"
         "else 127.0.0.1:8002. The key a locked server asks for is --key-file, else\n"
         "[Link] KeyFile= in link.cfg.\n"
         "Exit status: 0 done, 1 the server cannot be reached or the exchange failed, 2 usage.\n";
}

// A parse error prints the error, then the whole usage text, and exits with Usage; help and
// version need no server.
int RunProbe(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = ParseProbeArgs(arguments);
  if (!parsed.error.empty()) {
    err << "kestrane-probe: " << parsed.error << "\n" << UsageText();
    return Usage;
  }
  const ProbeArgs& a = parsed.args;
  if (a.command == Command::Help) {
    out << UsageText();
    return Done;
  }
  if (a.command == Command::Version) {
    out << "kestrane-probe " << common::Version() << "\n";
    return Done;
  }
  // A server or key file that cannot be resolved counts as a usage error (exit 2), not as a failed
  // exchange.
  const common::Parsed<exchange::SessionOptions> chosen = exchange::ChosenServer(a.server, a.keyFile);
  if (!chosen) {
    err << "kestrane-probe: " << chosen.problem().Text() << "\n";
    return Usage;
  }
  exchange::SessionOptions link = *chosen;
  link.side = a.side;
  // The parser refuses unit without --layout, so the layout is present here.
  if (a.command == Command::Unit) return RunUnit(link, {*a.layout, a.consoleInput, a.consoleLog}, err);
  if (a.command == Command::Watch) {
    // Failures are drawn in place of the screen, not logged line by line.
    std::ostringstream ignored;
    // The quiet session's failure lines go to a stream that is thrown away; DoWatch takes
    // FailureLine from the link itself and draws it.
    Session quiet(link, ignored);
    return DoWatch(a, quiet, out, false);
  }
  Session session(link, err);
  if (!session.Open()) return Failed;
  switch (a.command) {
    case Command::Read: return DoRead(a, session, out);
    case Command::Write: return DoWrite(a, session);
    case Command::Press: return DoPress(a, session, out, err);
    case Command::Type: return DoType(a, session, err);
    case Command::Screen: return DoScreen(a, session, out);
    // Help, Version, Unit and Watch have already returned above, so no parsed command reaches this
    // default.
    default: return Usage;
  }
}

}  // namespace probe
