// Console commands against a live simulation, and the command line.
#include "sim/app/console.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "platform/gauges/hostexports.h"
#include "platform/winapi/keyboardhook.h"
#include "sim/app/options.h"
#include "sim/core/simulation.h"
#include "sim/flightgear/flightgearcomponent.h"
#include "sim/gps/gpsproperties.h"
#include "sim/host/hostfunctions.h"
#include "sim/host/keyboardhooks.h"
#include "sim/loader/gaugehost.h"
#include "sim/navigation/navigationsetup.h"
#include "sim/offsets/offsetservice.h"

extern "C" {
// Declared here with C linkage so the test can call the host's keyboard-hook entry points
// directly; KeysGoThroughTheHookChainNewestFirst installs, chains and removes hooks through them.
void* KestraneHostInstallKeyboardHook(KestraneHookProc proc);
int32_t KestraneHostRemoveKeyboardHook(void* hook);
intptr_t KestraneHostCallNextHook(void* hook, int32_t code, uintptr_t message, intptr_t event);
}

namespace sim {
namespace {

// Members are built in declaration order and destroyed in reverse, so current exists only while
// simulation does and is released before it, and the console, built last, can name everything
// above it in its initializer.
class ConsoleTest : public ::testing::Test {
 protected:
  common::testing::SimRoot root;
  Simulation simulation;
  ScopedCurrentSimulation current{simulation};
  GaugeHost gauges;
  // Lines the console reports apart from its return value, kept in order; the load test reads the
  // panel problem from here.
  std::vector<std::string> reported;
  // The callback only appends, so a test sees each report as one entry of reported and sees the
  // command's answer as the value Execute returns.
  Console console{simulation, gauges, root.Path(), [this](const std::string& line) { reported.push_back(line); }};
};

// Help and the replies to a wrong argument count, whole, as a person reads
// them: one table makes both, so a row changed for one shows in the other.
TEST_F(ConsoleTest, HelpAndWrongArgumentCountsAnswerWithTheCommandList) {
  // The console's own command list exactly as help prints it when no component adds rows; most
  // error replies append it after "; ".
  const std::string list =
      "commands: status | pause | resume | pos LAT LON [ALT_FT] | ground on|off | load TITLE | unload | vars | "
      "var NAME [VALUE] | shared NAME [OFFSET VALUE] | key VK | quit";
  // help ignores extra words ('help me' still lists), while commands with a fixed count refuse
  // extras. pos, ground and a var VALUE that is not a number answer with their own usage line and
  // no list.
  const struct {
    const char* command;
    std::string answer;
  } cases[] = {
      {"help", list},
      {"help me", list},
      {"frobnicate 1", "error: unknown command 'frobnicate'; " + list},
      {"status now", "error: wrong arguments for 'status'; " + list},
      {"resume 1", "error: wrong arguments for 'resume'; " + list},
      {"quit now", "error: wrong arguments for 'quit'; " + list},
      {"unload all", "error: wrong arguments for 'unload'; " + list},
      {"vars x", "error: wrong arguments for 'vars'; " + list},
      {"var", "error: wrong arguments for 'var'; " + list},
      {"var A 1 2", "error: wrong arguments for 'var'; " + list},
      {"shared X 1", "error: wrong arguments for 'shared'; " + list},
      {"key", "error: wrong arguments for 'key'; " + list},
      {"key 1 2", "error: wrong arguments for 'key'; " + list},
      {"pos 1", "error: usage: pos LAT LON [ALT_FT] (degrees, north and east positive)"},
      {"pos 1 2 3 4", "error: usage: pos LAT LON [ALT_FT] (degrees, north and east positive)"},
      {"ground", "error: usage: ground on|off"},
      {"ground on off", "error: usage: ground on|off"},
      {"var A x", "error: usage: var NAME [VALUE]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console.Execute(c.command), c.answer) << c.command;
  }
  // None of these rows sets the quit flag, 'quit now' included, because a wrong count is refused
  // before the command runs.
  EXPECT_FALSE(console.QuitRequested());
}

// All rows run in order on one console and one simulation, so later rows see earlier effects: the
// second pos gives no altitude and keeps 31 ft from the first, and the second vars lists both
// variables the var rows made.
TEST_F(ConsoleTest, CommandsAnswerInOneLine) {
  // Reading KSTRN_DEP_RWY with no value answers 0 and also makes it appear in the next vars; an
  // offset given as 0x54 is read as hex and echoed in decimal as +84; latitude 91 and key 0x1FF
  // (511) are refused as out of range with the same usage lines as malformed input.
  const struct {
    const char* command;
    const char* answer;
  } cases[] = {
      {"pause", "paused at 0.00s"},
      {"resume", "running at 0.00s"},
      {"pos 45.5886 -122.5975 31", "pos N45.5886 W122.5975 31ft"},
      {"pos -33.9 151.2", "pos S33.9000 E151.2000 31ft"},
      {"ground off", "airborne"},
      {"ground on", "on ground"},
      {"vars", "no named variables"},
      {"var KSTRN_PRESENCE 1", "KSTRN_PRESENCE=1"},
      {"var KSTRN_DEP_RWY", "KSTRN_DEP_RWY=0"},
      {"vars", "KSTRN_PRESENCE=1 KSTRN_DEP_RWY=0"},
      {"var KSTRN_PRESENCE 3735928559", "KSTRN_PRESENCE=3735928559"},
      {"var LAT 47.4498889", "LAT=47.4498889"},
      {"var NEG -0.5", "NEG=-0.5"},
      {"shared ORNA_SHARED_DATA 52 3", "shared 'ORNA_SHARED_DATA' +52 = 3"},
      {"shared ORNA_SHARED_DATA 0x54 -1", "shared 'ORNA_SHARED_DATA' +84 = -1"},
      {"unload", "error: no aircraft loaded"},
      {"", ""},
      {"pos 91 0", "error: usage: pos LAT LON [ALT_FT] (degrees, north and east positive)"},
      {"pos 47 x", "error: usage: pos LAT LON [ALT_FT] (degrees, north and east positive)"},
      {"ground maybe", "error: usage: ground on|off"},
      {"load", "error: usage: load TITLE"},
      {"shared X 253 1", "error: usage: shared NAME [OFFSET VALUE] (32-bit value at byte offset 0..252)"},
      {"key 0", "error: usage: key VK (virtual-key code 1..254, decimal or 0x hex)"},
      {"key 0x1FF", "error: usage: key VK (virtual-key code 1..254, decimal or 0x hex)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console.Execute(c.command), c.answer) << c.command;
  }
  // Only the prefix is checked here, since the full list is asserted in the previous test;
  // rfind(text, 0) returns 0 only when the reply starts with text.
  EXPECT_EQ(console.Execute("frobnicate").rfind("error: unknown command 'frobnicate'; commands: status", 0), 0u);
  EXPECT_EQ(console.Execute("pause now").rfind("error: wrong arguments for 'pause'", 0), 0u);
  EXPECT_FALSE(console.QuitRequested());
  // A well-formed quit both answers and raises the flag, so the flag is checked false just before
  // and true just after.
  EXPECT_EQ(console.Execute("quit"), "quitting");
  EXPECT_TRUE(console.QuitRequested());
}

// Gauges pack a runway designation into a variable's bytes; the number they
// form is a tiny denormal that "%g" would print as 2.66194e-317.
TEST_F(ConsoleTest, VarsShowPackedRunwayDesignationsAsText) {
  // Each designation is copied into the first bytes of a zeroed 8-byte buffer and reinterpreted as
  // a double; "9" gives one character byte and seven zero bytes. The fixture starts with no named
  // variables, so vars lists only this one, overwritten on every pass.
  for (const char* designation : {"16L", "9", "04", "36C"}) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, designation, std::strlen(designation));
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    simulation.SetNamedVar(simulation.NamedVarId("KSTRN_DEP_RWY_DESIGNATION"), value);
    EXPECT_EQ(console.Execute("vars"), std::string("KSTRN_DEP_RWY_DESIGNATION=") + designation);
  }
}

// The commands come first, then the test reads the state back from the simulation and from the
// shared-variable record found through the host table, the same place gauges look.
TEST_F(ConsoleTest, CommandsChangeWhatGaugesRead) {
  console.Execute("pos 45.5 -122.5 1200");
  console.Execute("ground off");
  console.Execute("pause");
  console.Execute("shared ORNA_SHARED_DATA 52 3");
  console.Execute("shared ORNA_SHARED_DATA 84 7");
  const AircraftState& a = simulation.Aircraft();
  EXPECT_EQ(a.latitudeDeg, 45.5);
  EXPECT_EQ(a.longitudeDeg, -122.5);
  EXPECT_EQ(a.altitudeFt, 1200);
  EXPECT_FALSE(a.onGround);
  EXPECT_TRUE(simulation.Paused());

  ModuleVar record{};
  HostTable()->LookupSharedVar(&record, "ORNA_SHARED_DATA");
  auto* data = static_cast<const uint8_t*>(record.link.pointer);  // read by value: the record is packed
  ASSERT_NE(data, nullptr);
  // other starts at -1, so reading 0 at offset 0 shows those bytes are zero and the two writes
  // touched only offsets 52 and 84.
  int32_t mode = 0, centre = 0, other = -1;
  std::memcpy(&mode, data + 52, 4);
  std::memcpy(&centre, data + 84, 4);
  std::memcpy(&other, data + 0, 4);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(centre, 7);
  EXPECT_EQ(other, 0);
}

// The two events are raised through the host table, and status lists their count and the last ones
// as id:hex parameter. No pos command is given, so the position shown is the one a fresh
// simulation starts with.
TEST_F(ConsoleTest, StatusShowsTimeAircraftAndRecentEvents) {
  simulation.SetTimeSeconds(2.5);
  HostTable()->TriggerEvent(65708, 0x1030);
  HostTable()->TriggerEvent(66122, 0x3505);
  EXPECT_EQ(console.Execute("status"),
            "time 2.50s running frame 0; no aircraft; pos N47.4490 W122.3093 433ft on ground; events 2 "
            "(last 65708:0x1030 66122:0x3505)");
}

TEST_F(ConsoleTest, LoadAndUnloadReportWhatHappened) {
  root.AddTestModule("TestGauge", "TestGauge");
  // The panel asks for two gauges, one from the module just added and one from a module that does
  // not exist; the second sits on the third line of panel.cfg, which is the line the report names.
  root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=TestGauge!Trivial,0,0\ngauge01=Gone!Dial,0,0\n");
  // The title is given with extra spaces around it and is still found, so load trims the title
  // while keeping its inner space; the missing module counts as one problem and the load still
  // succeeds with one gauge.
  EXPECT_EQ(console.Execute("load   Test Jet  "),
            "loaded 'Test Jet': 1 gauge instance from 1 module, 1 problem (see above)");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("panel.cfg:3: gauge module not found"), std::string::npos);
  EXPECT_NE(console.Execute("status").find("aircraft 'Test Jet' 1 gauges 1 modules"), std::string::npos);
  EXPECT_EQ(console.Execute("unload"), "unloaded 'Test Jet'");
  // An unknown title fails, and its reason goes to the report callback, as the "(see above)" says.
  EXPECT_EQ(console.Execute("load Nothing"), "error: aircraft 'Nothing' not loaded (see above)");
}

// A minimal component with one command that takes any number of arguments and a fixed status
// fragment, to show the console asks components for commands, help rows and status.
class CommandComponent : public SimComponent {
 public:
  std::vector<ConsoleCommand> ConsoleCommands() override {
    return {
        {"radio", "radio ARGS", "", AnyCount, WrongCount::Usage, [](const ConsoleCommand&, const CommandCall& call) {
           // Arguments() counts the words after the command name, so 'radio nav1 110.30' gives 2.
           return "radio with " + std::to_string(call.Arguments()) + " arguments";
         }}};
  }
  void AppendStatus(const Simulation&, std::string& text) const override { text += "; radio ok"; }
};

TEST_F(ConsoleTest, ComponentsAnswerTheirOwnCommandsAndAddToStatus) {
  simulation.AddComponent(std::make_unique<CommandComponent>());
  EXPECT_EQ(console.Execute("radio nav1 110.30"), "radio with 2 arguments");
  EXPECT_NE(console.Execute("status").find("; radio ok"), std::string::npos);
  // A component's usage text is appended to help after the console's own rows, so it comes after
  // quit.
  EXPECT_TRUE(console.Execute("help").ends_with(" | key VK | quit | radio ARGS"));
  EXPECT_EQ(console.Execute("quit"), "quitting");
}

// kestrane-sim's own components in the one table: help lists their rows
// after the console's, and a wrong argument count answers from the row. The
// stand-in aircraft and the FlightGear bridge take turns, as --flightgear
// chooses one of them.
TEST_F(ConsoleTest, ComponentCommandsAnswerHelpAndWrongCountsFromTheirRows) {
  const std::string list =
      "commands: status | pause | resume | pos LAT LON [ALT_FT] | ground on|off | load TITLE | unload | vars | "
      "var NAME [VALUE] | shared NAME [OFFSET VALUE] | key VK | quit";
  const std::string gps = " | flightplan [FILE | save FILE | clear] | gps";
  const std::string aircraft =
      " | fly on|off | speed KT | time-scale X | radio [nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ]";
  // Built from the property table's size, so the expected reply follows any change to that table.
  const std::string gpsReply =
      "gps: " + std::to_string(gps::AllProperties().size()) + " properties, answers after 1 frame(s); no requests";
  const std::string radioUsage = "error: usage: radio [nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ]";
  const struct {
    bool flightGear;
    const char* command;
    std::string answer;
  } cases[] = {
      {false, "help", list + aircraft + gps + " | offsets"},
      {false, "frobnicate", "error: unknown command 'frobnicate'; " + list},
      {false, "fly", "error: usage: fly on|off"},
      {false, "fly on off", "error: usage: fly on|off"},
      {false, "fly maybe", "error: usage: fly on|off"},
      {false, "speed", "error: usage: speed KT (0 to 1000)"},
      {false, "speed 1 2", "error: usage: speed KT (0 to 1000)"},
      {false, "speed 1001", "error: usage: speed KT (0 to 1000)"},
      {false, "time-scale", "error: usage: time-scale X (above 0, up to 1000)"},
      {false, "time-scale 1 2", "error: usage: time-scale X (above 0, up to 1000)"},
      {false, "radio nav1", radioUsage},
      {false, "radio nav1 110.3 1", radioUsage},
      {false, "radio com1 118", radioUsage},
      {false, "flightplan save", "error: usage: flightplan [FILE | save FILE | clear]"},
      {false, "flightplan", "no flight plan"},
      {false, "gps", gpsReply},
      {false, "gps any words", gpsReply},
      {false, "offsets now", "usage: offsets"},
      {false, "flightgear", "error: unknown command 'flightgear'; " + list},
      {true, "help", list + " | flightgear" + gps},
      {true, "flightgear now", "error: usage: flightgear"},
      {true, "fly on", "error: unknown command 'fly'; " + list},
  };
  // Each pass builds its own simulation and console, because one simulation gets either the
  // aircraft component or the flightgear component; rows are filtered by their flightGear flag. An
  // unknown command still lists only the console's own rows, never the component rows.
  for (const bool flightGear : {false, true}) {
    Simulation own;
    // Reports are dropped here; the fixture's gauges and root are shared by both passes.
    Console ownConsole{own, gauges, root.Path(), [](const std::string&) {}};
    navigation::NavigationSetup setup;
    if (flightGear) {
      // Only the flightgear pass replaces setup.aircraft, with a factory that builds the
      // flightgear component from the navigation object and default settings; the other pass
      // leaves setup as constructed, and its help then lists fly, speed, time-scale and radio.
      setup.aircraft = [](std::shared_ptr<navigation::Navigation> navigation) {
        return std::make_unique<flightgear::FlightGearComponent>(std::move(navigation),
                                                                 flightgear::FlightGearComponent::Settings{});
      };
    }
    std::string error;
    // InstallNavigation returns false and writes the reason into error, which the assertion
    // prints.
    ASSERT_TRUE(navigation::InstallNavigation(own, setup, error)) << error;
    // The offset service is added only in the first pass, which is why only that pass's help ends
    // with " | offsets".
    if (!flightGear) own.AddComponent(std::make_unique<offsets::OffsetService>(offsets::ServerOptions{}));
    for (const auto& c : cases) {
      if (c.flightGear != flightGear) continue;
      EXPECT_EQ(ownConsole.Execute(c.command), c.answer) << c.command;
    }
  }
}

// Hooks for the chain: each records what it saw and answers as set.
struct HookLog {
  std::vector<std::string> seen;
  void* handles[2] = {};
  intptr_t answers[2] = {};
};
// Global because the hooks are plain functions; the hook test resets it before use.
HookLog hookLog;

// Reads the event argument as the keyboard struct and logs message, key code and flags, then
// either returns its set answer or hands the same arguments to the next hook through its own
// handle.
intptr_t FirstHook(int32_t code, uintptr_t message, intptr_t event) {
  const auto* key = reinterpret_cast<const winapi::KBDLLHOOKSTRUCT*>(event);
  hookLog.seen.push_back("first " + std::to_string(message) + " " + std::to_string(key->vkCode) + " " +
                         std::to_string(key->flags));
  if (hookLog.answers[0]) return hookLog.answers[0];
  return KestraneHostCallNextHook(hookLog.handles[0], code, message, event);
}
// Logs only the message, so the log shows which hook ran for each message.
intptr_t SecondHook(int32_t code, uintptr_t message, intptr_t event) {
  hookLog.seen.push_back("second " + std::to_string(message));
  if (hookLog.answers[1]) return hookLog.answers[1];
  return KestraneHostCallNextHook(hookLog.handles[1], code, message, event);
}

// With no hooks installed the key still reaches the simulator.
TEST_F(ConsoleTest, KeysGoThroughTheHookChainNewestFirst) {
  hookLog = {};
  EXPECT_EQ(console.Execute("key 65"), "key 0x41: reached the simulator");

  hookLog.handles[1] = KestraneHostInstallKeyboardHook(SecondHook);
  // SecondHook is installed first and FirstHook last, so FirstHook runs first: newest first.
  hookLog.handles[0] = KestraneHostInstallKeyboardHook(FirstHook);
  EXPECT_EQ(KeyboardHookCount(), 2u);
  // 0x41 and 65 name the same key. Each key is sent as two messages, 256 then 257, the second with
  // flags 128, and each message walks the whole chain, giving four log entries.
  EXPECT_EQ(console.Execute("key 0x41"), "key 0x41: reached the simulator");
  EXPECT_EQ(hookLog.seen, (std::vector<std::string>{"first 256 65 0", "second 256", "first 257 65 128", "second 257"}));

  hookLog.seen.clear();
  // The last hook now answers 1: both hooks still run for each message (four entries), but the key
  // counts as taken.
  hookLog.answers[1] = 1;
  EXPECT_EQ(console.Execute("key 13"), "key 0x0D: taken by a keyboard hook");
  EXPECT_EQ(hookLog.seen.size(), 4u);

  hookLog.seen.clear();
  // The first hook now answers and never calls on, so SecondHook logs nothing; the reply shows 13
  // as 0x0D, two uppercase hex digits.
  hookLog.answers[0] = 1;
  EXPECT_EQ(console.Execute("key 13"), "key 0x0D: taken by a keyboard hook");
  EXPECT_EQ(hookLog.seen, (std::vector<std::string>{"first 256 13 0", "first 257 13 128"}));

  // Removal succeeds once and returns 0 for a handle already removed; calling on through a removed
  // handle returns 0, and installing a null procedure returns null and adds nothing, so the count
  // ends at 0.
  EXPECT_EQ(KestraneHostRemoveKeyboardHook(hookLog.handles[0]), 1);
  EXPECT_EQ(KestraneHostRemoveKeyboardHook(hookLog.handles[0]), 0);
  EXPECT_EQ(KestraneHostCallNextHook(hookLog.handles[0], 0, 0x100, 0), 0);
  EXPECT_EQ(KestraneHostRemoveKeyboardHook(hookLog.handles[1]), 1);
  EXPECT_EQ(KestraneHostInstallKeyboardHook(nullptr), nullptr);
  EXPECT_EQ(KeyboardHookCount(), 0u);
}

// Every option at once, in both the separate-value form and the --name=value form
// (--flightplan=...); a second group checks the values left by an empty argument list.
TEST(Options, ParsesEveryOption) {
  const ParsedOptions parsed =
      ParseOptions({"--root", "/sim", "--aircraft", "Kestrane A320", "--flightplan=/p/KSEA-KPDX.pln", "--port", "9000",
                    "--listen", "0.0.0.0", "--no-offset-server", "--rate", "60", "--frames", "10", "--paused",
                    "--navdata", "/nav", "--gps-delay", "3"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.root, "/sim");
  EXPECT_EQ(o.aircraftTitle, "Kestrane A320");
  EXPECT_EQ(o.flightPlanPath, "/p/KSEA-KPDX.pln");
  EXPECT_EQ(o.port, 9000);
  EXPECT_EQ(o.listenAddress, "0.0.0.0");
  EXPECT_FALSE(o.offsetServer);
  EXPECT_EQ(o.rateHz, 60.0);
  EXPECT_EQ(o.frames, 10u);
  EXPECT_TRUE(o.paused);
  EXPECT_EQ(o.navdataFolder, "/nav");
  EXPECT_EQ(o.gpsDelayFrames, 3u);
  EXPECT_TRUE(ParseOptions({"--verbose"}).options.verbose);

  const Options defaults = ParseOptions({}).options;
  EXPECT_EQ(defaults.port, 8002);
  EXPECT_EQ(defaults.listenAddress, "127.0.0.1");
  EXPECT_TRUE(defaults.offsetServer);
  EXPECT_EQ(defaults.rateHz, 30.0);
  EXPECT_FALSE(defaults.frames);
  EXPECT_FALSE(defaults.paused);
  EXPECT_FALSE(defaults.verbose);
  EXPECT_EQ(defaults.gpsDelayFrames, 1u);
  EXPECT_EQ(defaults.flightGearPort, 0) << "not bridged unless asked";
  EXPECT_TRUE(ParseOptions({"--help"}).help);
}

// A bare number is a port on the default host; an IPv6 host goes in brackets so its colons are not
// read as the port separator.
TEST(Options, FlightGearAddressIsAPortOrHostAndPort) {
  const struct {
    const char* text;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"5501", "127.0.0.1", 5501},
      {"127.0.0.1:5511", "127.0.0.1", 5511},
      {"192.168.1.20:65535", "192.168.1.20", 65535},
      {"[::1]:5501", "::1", 5501},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions({"--flightgear", c.text});
    ASSERT_EQ(parsed.error, "") << c.text;
    EXPECT_EQ(parsed.options.flightGearHost, c.host) << c.text;
    EXPECT_EQ(parsed.options.flightGearPort, c.port) << c.text;
  }
}

// Each error names the option and its range. A bare word is an unknown argument too, an empty
// value after '=' counts as missing, and '80x' and 'nan' are refused whole. --port accepts 0 but
// --flightgear does not, and '::1:5501' without brackets is refused.
TEST(Options, RejectsBadArgumentsWithAReason) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"extra"}, "unknown argument 'extra'"},
      {{"--root"}, "--root needs a value"},
      {{"--aircraft="}, "--aircraft needs a value"},
      {{"--port", "-1"}, "--port needs a port number from 0 to 65535"},
      {{"--port", "65536"}, "--port needs a port number from 0 to 65535"},
      {{"--port", "80x"}, "--port needs a port number from 0 to 65535"},
      {{"--rate", "0"}, "--rate needs frames per second from 1 to 1000"},
      {{"--rate", "nan"}, "--rate needs frames per second from 1 to 1000"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames"},
      {{"--gps-delay"}, "--gps-delay needs a whole number of frames"},
      {{"--paused=yes"}, "--paused takes no value"},
      {{"--flightgear"}, "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
      {{"--flightgear", "0"}, "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
      {{"--flightgear", "host:"}, "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
      {{"--flightgear", ":5501"}, "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
      {{"--flightgear", "::1:5501"}, "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
      {{"--flightgear", "127.0.0.1:70000"},
       "--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)"},
  };
  for (const auto& c : cases) {
    // Each failure is labelled by its first argument.
    EXPECT_EQ(ParseOptions(c.arguments).error, c.error) << c.arguments[0];
  }
}

}  // namespace
}  // namespace sim
