// The terminal unit as a user drives it: kestrane-probe unit in a real
// terminal (a tmux of the test's own), keys typed there, the screen read off
// the terminal, and kestrane-sim started as ./kestrane run starts it (its
// console a named pipe, its output a log), killed and started again on a
// kept port.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "common/testing/waituntil.h"
#include "platform/exchange/keyring.h"
#include "sim/offsets/tests/portreservation.h"

namespace probe {
namespace {

namespace fs = std::filesystem;
using common::testing::BuildPath;
using common::testing::ChildProcess;
using common::testing::TempFolder;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char TmuxProgram[] = "/usr/bin/tmux";

bool Eventually(const std::function<bool()>& check) {
  return common::testing::WaitUntil(check, seconds(15), milliseconds(50));
}

// One tmux window of fixed size on a server of its own (the socket in the
// test's folder), running `command` in sh; gone with the object.
class Terminal {
 public:
  Terminal(const TempFolder& folder, const std::string& command) : socket_(folder.File("tmux")), home_(folder.Path()) {
    ok_ = Tmux({"new-session", "-d", "-x", "100", "-y", "60", "sh", "-c", command}) == 0;
  }
  ~Terminal() { Tmux({"kill-server"}); }
  bool Started() const { return ok_; }

  // Keys by tmux's names (C-c, F1, M-r, NPage, Enter) or literal text.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "0"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Tmux(arguments);
  }
  void Type(const std::string& text) { Tmux({"send-keys", "-t", "0", "-l", text}); }

  // What the terminal shows now, line by line.
  std::string Screen() {
    ChildProcess tmux(TmuxProgram, Arguments({"capture-pane", "-p", "-t", "0"}), Options());
    return tmux.Wait() == 0 ? tmux.Out() : "";
  }
  bool Shows(const std::string& text) {
    return Eventually([&] { return Screen().find(text) != std::string::npos; });
  }
  // The unit's bottom line (the scratchpad): the framed row before the
  // closing border, trailing blanks dropped; "?" when no frame shows.
  std::string Scratchpad() {
    const std::string screen = Screen();
    const size_t end = screen.rfind("\n+-");
    const size_t start = end == std::string::npos ? end : screen.rfind("\n|", end - 1);
    if (start == std::string::npos) return "?";
    std::string row = screen.substr(start + 2, end - start - 2);
    row = row.substr(0, row.find('|'));
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  bool ScratchpadIs(const std::string& text) {
    return Eventually([&] { return Scratchpad() == text; });
  }
  // The process the window's sh started last.
  pid_t ShellChild() {
    ChildProcess tmux(TmuxProgram, Arguments({"display-message", "-p", "-t", "0", "#{pane_pid}"}), Options());
    if (tmux.Wait() != 0) return -1;
    const std::string shell = std::to_string(std::stol(tmux.Out()));
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t child = -1;
    children >> child;
    return child;
  }

 private:
  std::vector<std::string> Arguments(const std::vector<std::string>& command) const {
    std::vector<std::string> all = {"-S", socket_, "-f", "/dev/null"};
    all.insert(all.end(), command.begin(), command.end());
    return all;
  }
  common::testing::ChildOptions Options() const { return {.home = home_}; }
  int Tmux(const std::vector<std::string>& command) {
    ChildProcess tmux(TmuxProgram, Arguments(command), Options());
    return tmux.Wait(seconds(10));
  }

  std::string socket_;
  fs::path home_;
  bool ok_ = false;
};

// kestrane-sim as ./kestrane run starts it: the console a named pipe the
// unit's ":" writes into, the output appended to a log the unit reads the
// answer from, on a port kept for it across restarts.
class Simulator {
 public:
  Simulator(const TempFolder& folder, uint16_t port)
      : folder_(folder), port_(port), console_(folder.File("sim.console")), log_(folder.File("sim.log")) {
    mkfifo(console_.c_str(), 0600);
  }
  void Start() {
    process_ = std::make_unique<ChildProcess>(
        "/bin/bash",
        std::vector<std::string>{"-c",
                                 R"(exec 3<>"$0"; exec "$1" --root "$2" --aircraft "Kestrane 737-800" --port "$3" )"
                                 R"(<&3 3<&- >>"$4" 2>&1)",
                                 console_, BuildPath("bin/kestrane-sim").string(), BuildPath("simroot").string(),
                                 std::to_string(port_), log_},
        common::testing::ChildOptions{.home = folder_.Path()});
  }
  void Kill() { process_->Kill(); }
  std::string Log() const { return common::testing::ReadFileBytes(log_); }
  // The unit started against this simulator, its console line connected.
  std::string Unit() const {
    return BuildPath("bin/kestrane-probe").string() + " unit --server 127.0.0.1:" + std::to_string(port_) +
           " --layout boeing --console " + console_ + " --console-log " + log_;
  }
  std::string Probe() const {
    return BuildPath("bin/kestrane-probe").string() + " --server 127.0.0.1:" + std::to_string(port_);
  }

 private:
  const TempFolder& folder_;
  uint16_t port_;
  std::string console_;
  std::string log_;
  std::unique_ptr<ChildProcess> process_;
};

constexpr char Operational[] = "Kestrane Boeing unit - operational";

// The unit in its terminal, operational against a running simulator.
class UnitInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(port_.Port(), 0);
    ASSERT_TRUE(terminal.Started());
    sim.Start();
    ASSERT_TRUE(terminal.Shows(Operational)) << terminal.Screen() << sim.Log();
  }

  const offsets::testing::PortReservation port_;
  const TempFolder folder_;
  Simulator sim{folder_, port_.Port()};
  Terminal terminal{folder_, sim.Unit()};
};

TEST_F(UnitInATerminal, ShowsTheScreenTakesKeysAndItsRouteEditReachesTheSimulatorsPlan) {
  EXPECT_TRUE(terminal.Shows("INIT/REF INDEX")) << terminal.Screen();

  // RTE: origin at 1L (F1), destination at 1R (F7), then OLM before the
  // destination on RTE 2 (PgDn). Each entry is typed once the one before
  // has left the scratchpad, as a pilot watching it does.
  terminal.Keys({"M-r"});
  terminal.Type("KSEA");
  EXPECT_TRUE(terminal.ScratchpadIs("KSEA")) << terminal.Screen();
  terminal.Keys({"F1"});
  ASSERT_TRUE(terminal.ScratchpadIs("")) << terminal.Screen();
  terminal.Type("KPDX");
  terminal.Keys({"F7"});
  ASSERT_TRUE(terminal.Shows("|KSEA                KPDX|")) << terminal.Screen();
  ASSERT_TRUE(terminal.ScratchpadIs("")) << terminal.Screen();
  terminal.Keys({"NPage"});
  terminal.Type("OLM");
  terminal.Keys({"F1"});
  ASSERT_TRUE(terminal.Shows("|DIRECT               OLM|")) << terminal.Screen();

  terminal.Type(":flightplan");
  terminal.Keys({"Enter"});
  EXPECT_TRUE(terminal.Shows("plan KSEA [OLM] KPDX,")) << terminal.Screen() << sim.Log();
}

// A second terminal unit on side R says which it is, as the windows and the
// web page do, and types into side R's scratchpad alone.
TEST_F(UnitInATerminal, ASecondUnitOnSideRSaysSoAndTypesThere) {
  const TempFolder rightFolder;
  Terminal right{rightFolder, sim.Unit() + " --side R"};
  ASSERT_TRUE(right.Started());
  ASSERT_TRUE(right.Shows("Kestrane Boeing unit (R) - operational")) << right.Screen();
  right.Type("ABC");
  EXPECT_TRUE(right.ScratchpadIs("ABC")) << right.Screen();
  EXPECT_TRUE(terminal.ScratchpadIs("")) << terminal.Screen();
}

// Keys the server took while the simulator was paused, a whole ring of
// them, die with it; the unit finds the new simulator by itself, sends none
// of them again, and nothing typed afterwards is refused or lost.
TEST_F(UnitInATerminal, KeysInFlightWhenTheSimulatorIsKilledAreTakenAtMostOnce) {
  terminal.Type(":pause");
  terminal.Keys({"Enter"});
  ASSERT_TRUE(terminal.Shows("  paused at ")) << terminal.Screen();
  const std::string inFlight(fsuipc::wire::KeyRingSlots, 'A');
  terminal.Type(inFlight);
  // In the ring (its tail moved), not taken by the paused gauge.
  char tailOffset[8];
  std::snprintf(tailOffset, sizeof tailOffset, "0x%04X", unsigned(exchange::KeyRing + fsuipc::wire::KeyRingTail));
  const std::string ringTail = sim.Probe() + " read " + tailOffset + " 2 --as u16";
  ASSERT_TRUE(Eventually([&] {
    ChildProcess read("/bin/sh", {"-c", ringTail});
    return read.Wait() == 0 && read.Out() == std::to_string(inFlight.size()) + "\n";
  }));
  EXPECT_EQ(terminal.Scratchpad(), "");

  sim.Kill();
  EXPECT_TRUE(Eventually([&] {
    const std::string screen = terminal.Screen();
    return screen.starts_with("Kestrane Boeing unit - lost the offset server") ||
           screen.starts_with("Kestrane Boeing unit - cannot reach offset server");
  })) << terminal.Screen();
  sim.Start();
  ASSERT_TRUE(terminal.Shows(Operational)) << terminal.Screen() << sim.Log();
  terminal.Type("B");
  EXPECT_TRUE(terminal.ScratchpadIs("B")) << terminal.Screen();
  terminal.Type("C");
  EXPECT_TRUE(terminal.ScratchpadIs("BC")) << terminal.Screen();
  EXPECT_EQ(terminal.Screen().find("KEYS FULL"), std::string::npos) << terminal.Screen();
}

// However the unit ends, the terminal is as it was before: its mode (stty)
// and its main screen, with the unit's frame gone with the alternate screen.
TEST(UnitTerminal, GivesTheTerminalBackOnEveryWayOut) {
  const offsets::testing::PortReservation refused;  // no server: the unit waits for one
  ASSERT_NE(refused.Port(), 0);
  struct Case {
    const char* way;
    int signal;  // 0: Ctrl+C typed
    int code;    // the exit status the shell sees
  } cases[] = {
      {"Ctrl+C", 0, 0},
      {"SIGTERM", SIGTERM, 0},
      {"SIGHUP", SIGHUP, 0},
      {"a crash", SIGSEGV, 128 + SIGSEGV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const TempFolder folder;
    const std::string before = folder.File("before"), after = folder.File("after");
    Terminal terminal(folder, "echo 'before the unit'; stty -a >" + before + "; " +
                                  BuildPath("bin/kestrane-probe").string() +
                                  " unit --server 127.0.0.1:" + std::to_string(refused.Port()) +
                                  " --layout boeing; echo \"unit ended: $?\"; stty -a >" + after + "; exec sleep 600");
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.Shows("Kestrane Boeing unit - cannot reach")) << terminal.Screen();
    if (c.signal == 0) {
      terminal.Keys({"C-c"});
    } else {
      const pid_t unit = terminal.ShellChild();
      ASSERT_GT(unit, 0);
      kill(unit, c.signal);
    }
    ASSERT_TRUE(terminal.Shows("unit ended: " + std::to_string(c.code))) << terminal.Screen();
    ASSERT_TRUE(Eventually([&] { return fs::exists(after) && fs::file_size(after) > 0; }));
    EXPECT_EQ(common::testing::ReadFileBytes(after), common::testing::ReadFileBytes(before));
    const std::string screen = terminal.Screen();
    EXPECT_NE(screen.find("before the unit"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Kestrane Boeing unit"), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace probe
