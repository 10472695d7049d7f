/*
 * Checks the probe from its argument parser to whole runs. The table tests cover parse errors,
 * FormatValue and RenderScreen. ProbeRun runs RunProbe against a real RunningServer, with a thread
 * that takes presses from the server's key ring as the gauge would. Cases compare what that thread
 * took before RunProbe returned with everything it took in the end, to prove the probe returns
 * only after the last key is taken. Other tests cover side R's opening, the no-gauge and paused
 * messages, a locked server, help and version, and an unreachable server.
 */
#include "tools/probe/probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "common/testing/testfiles.h"
#include "common/testing/waituntil.h"
#include "common/unitside.h"
#include "common/version.h"
#include "platform/exchange/sideshift.h"
#include "sim/offsets/tests/runningserver.h"
#include "tools/probe/probeargs.h"
#include "tools/probe/screentext.h"
#include "tools/probe/valueformat.h"

namespace probe {
namespace {

using exchange::Layout;
namespace ea = exchange::airbus;
namespace eb = exchange::boeing;

// A key byte the gauge took: its offset and the value it found there.
using Take = std::pair<uint32_t, unsigned>;

// Offsets in these tests are given as a user types them on the probe's
// command line, in hex or decimal; the numbers are the input under test.
TEST(ProbeArgs, RefusesWhatItCannotDoWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no command given"},
      {{"peek"}, "unknown command peek"},
      {{"read", "0x5000"}, "read needs OFFSET SIZE"},
      {{"read", "0x10000", "1"}, "offset not 0..0xFFFF: 0x10000"},
      {{"read", "0xFFFF", "2"}, "offset + size beyond the 64 KiB offset space"},
      {{"read", "0x5000", "0"}, "size not 1..65536: 0"},
      {{"read", "0x5000", "3", "--as", "u16"}, "size 3 is not a whole number of u16 values"},
      {{"read", "0x5000", "4", "--as", "float"}, "--as: hex, u8, u16, u32, f64 or text, not float"},
      {{"write", "0x5000"}, "write needs exactly one of --u8, --u16, --u32, --text, --hex"},
      {{"write", "0x5000", "--u8", "1", "--u16", "2"}, "write needs exactly one of --u8, --u16, --u32, --text, --hex"},
      {{"write", "0x5000", "--u8", "256"}, "--u8: not a number that fits: 256"},
      {{"write", "0x5000", "--hex", "abc"}, "--hex: pairs of hex digits, not abc"},
      {{"write", "0xFFFF", "--u16", "1"}, "write beyond the 64 KiB offset space"},
      {{"write", "0x501C", "--text", "\xe2\x82\xac"},
       "--text: only characters of the ANSI code page (Latin-1) can be written"},
      {{"press"}, "press needs a KEY"},
      {{"screen", "--interval", "100"}, "--interval does not go with screen"},
      {{"watch", "--interval", "5"}, "--interval: milliseconds, 10 or more: 5"},
      {{"screen", "--layout", "cessna"}, "--layout: boeing or airbus, not cessna"},
      {{"read", "0", "1", "--server", "localhost"}, "--server: not HOST:PORT: localhost"},
      {{"read", "0", "1", "--verbose"}, "unknown option --verbose"},
      {{"screen", "--side", "C"}, "--side: L or R, not C"},
      {{"read", "0", "1", "--side", "R"}, "--side does not go with read"},
  };
  // Each bad command line must give exactly its message, which also labels the failure.
  for (const Case& c : cases) EXPECT_EQ(ParseProbeArgs(c.args).error, c.error) << c.error;

  // 20508 decimal is 0x501C. The degree sign, two bytes in UTF-8, becomes the single byte 0xB0,
  // followed by the terminator.
  auto w = ParseProbeArgs({"write", "20508", "--text", "KPDX\xc2\xb0"});
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(w.args.offset, 0x501Cu);
  EXPECT_EQ(w.args.writeBytes, (std::vector<uint8_t>{'K', 'P', 'D', 'X', 0xB0, 0}));
  // Global options may come before the command, an IPv6 address in brackets is accepted, and the
  // two key words are joined with a space.
  auto press = ParseProbeArgs({"--server", "[::1]:9000", "press", "INIT", "REF"});
  ASSERT_EQ(press.error, "");
  EXPECT_EQ(press.args.key, "INIT REF");
  EXPECT_EQ(press.args.server->port, 9000);
  EXPECT_EQ(press.args.side, common::UnitSide::L);
  // --side is accepted by each of these commands and a lowercase r is taken as R. unit also needs
  // --layout, so every case gets one.
  for (const char* command : {"press", "type", "screen", "watch", "unit"}) {
    std::vector<std::string> args = {command};
    if (std::string(command) == "press" || std::string(command) == "type") args.push_back("A");
    args.insert(args.end(), {"--side", "r", "--layout", "boeing"});
    const ParsedArgs parsed = ParseProbeArgs(args);
    EXPECT_EQ(parsed.error, "") << command;
    EXPECT_EQ(parsed.args.side, common::UnitSide::R) << command;
  }
}

TEST(FormatValue, ShowsBytesInEachFormat) {
  // Little-endian: EF BE as u16 is 0xBEEF, 48879; all four bytes as u32 are 0xDEADBEEF,
  // 3735928559.
  const std::vector<uint8_t> id = {0xEF, 0xBE, 0xAD, 0xDE};
  EXPECT_EQ(*FormatValue(id, ValueFormat::Hex), "ef be ad de");
  EXPECT_EQ(*FormatValue(id, ValueFormat::U8), "239 190 173 222");
  EXPECT_EQ(*FormatValue(id, ValueFormat::U16), "48879 57005");
  EXPECT_EQ(*FormatValue(id, ValueFormat::U32), "3735928559");
  // Four bytes are not a whole f64, so there is no value.
  EXPECT_FALSE(FormatValue(id, ValueFormat::F64));
  // These eight bytes, little-endian, are the double 0.5.
  const std::vector<uint8_t> half = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
  EXPECT_EQ(*FormatValue(half, ValueFormat::F64), "0.5");
  const std::vector<uint8_t> text = {'F', 'L', 0xB0, '\n', '\\', 0, 'X'};
  // 0xB0 comes out as UTF-8, newline and backslash are escaped as \x0a and \x5c, and the text ends
  // at the zero byte, so X is not shown.
  EXPECT_EQ(*FormatValue(text, ValueFormat::Text), "FL\xc2\xb0\\x0a\\x5c");
}

exchange::PublishedScreen SampleScreen() {
  exchange::PublishedScreen s;
  // The text is copied with its terminator, cut to the field's width.
  auto put = [](char* field, size_t width, const std::string& text) {
    std::memcpy(field, text.data(), std::min(width, text.size() + 1));
  };
  put(s.title, 20, "ACT RTE 1 LEGS");
  put(s.pageNumber, 10, "1/2");
  put(s.labelLines[0], 32, " 132\xb0");
  put(s.dataLines[0], 20, "KSEA");
  put(s.centreLines[0], 20, "2NM");
  put(s.dataLines[6], 20, "160/ 1200");
  put(s.labelLines[11], 32, "RTE 2 LEGS>");
  std::memset(s.dataLines[5], 'W', 20);  // a full line, no terminator
  put(s.scratchpad, 30, "INVALID ENTRY");
  s.row1Highlight = true;
  s.dataColours[0] = exchange::Cyan;
  s.dataColours[6] = exchange::Green;
  s.labelColours[6] = exchange::Amber;
  s.moreBelow = true;
  return s;
}

TEST(RenderScreen, PlacesEachPartAsOnTheUnit) {
  auto s = SampleScreen();
  // With a page number: the title is centred and the page number placed at the right edge. Row 1's
  // centre part sits between its left and right parts. The 20-byte line with no terminator still
  // shows all 20 W's. Without colour, the highlight is named after the line.
  EXPECT_EQ(RenderScreen(Layout::Boeing, s),
            "+------------------------+\n"
            "|     ACT RTE 1 LEGS  1/2|\n"
            "| 132\xc2\xb0                   |\n"
            "|KSEA      2NM  160/ 1200|  row 1 highlighted\n"
            "|                        |\n|                        |\n"
            "|                        |\n|                        |\n"
            "|                        |\n|                        |\n"
            "|                        |\n|                        |\n"
            "|             RTE 2 LEGS>|\n"
            "|WWWWWWWWWWWWWWWWWWWW    |\n"
            "|INVALID ENTRY           |\n"
            "+------------------------+\n");
  std::string airbus = RenderScreen(Layout::Airbus, s);
  // The other layout shows no page number, names each line's left and right colours after it, and
  // notes more below after the bottom line.
  EXPECT_NE(airbus.find("|     ACT RTE 1 LEGS     |\n"), std::string::npos) << "no page number:\n" << airbus;
  EXPECT_NE(airbus.find("| 132\xc2\xb0                   |  green/amber\n"), std::string::npos) << airbus;
  EXPECT_NE(airbus.find("|KSEA           160/ 1200|  cyan/green\n"), std::string::npos) << airbus;
  EXPECT_NE(airbus.find("|INVALID ENTRY           |  more below\n"), std::string::npos) << airbus;
}

// Entry boxes (0x7F) keep the 24-column box: a box character each on a
// UTF-8 terminal, a plain placeholder elsewhere; other control bytes too.
TEST(RenderScreen, DrawsEntryBoxesOneColumnEach) {
  exchange::PublishedScreen s;
  // Four entry boxes and the terminator.
  std::memcpy(s.dataLines[7], "\x7f\x7f\x7f\x7f", 5);
  // 0x01 is a control byte, which must come out as "?" and not reach the terminal.
  std::memcpy(s.dataLines[1],
              "A\x01"
              "B",
              4);
  struct Case {
    bool utf8;
    std::string row;
  } cases[] = {
      {true, "|A?B                 \u25a1\u25a1\u25a1\u25a1|\n"},
      {false, "|A?B                 ####|\n"},
  };
  for (const Case& c : cases) {
    // The style is {utf8, colour}; both cases have colour off.
    std::string text = RenderScreen(Layout::Boeing, s, {c.utf8, false});
    EXPECT_NE(text.find(c.row), std::string::npos) << text;
  }
}

// In colour, each part has the colour the unit shows it in and no colour
// names follow the line; Boeing's highlighted row 1 is in reverse video.
TEST(RenderScreen, ColoursEachPartAsOnTheUnit) {
  auto s = SampleScreen();
  std::string airbus = RenderScreen(Layout::Airbus, s, {true, true});
  // Coloured parts switch SGR only where the colour changes; the title is white and ends with a
  // reset.
  EXPECT_NE(airbus.find("|\x1b[0;36mKSEA           \x1b[0;32m160/ 1200\x1b[0m|\n"), std::string::npos) << airbus;
  EXPECT_NE(airbus.find("|     \x1b[0;37mACT RTE 1 LEGS     \x1b[0m|\n"), std::string::npos) << "white title";
  EXPECT_EQ(airbus.find("green/"), std::string::npos) << airbus;
  std::string boeing = RenderScreen(Layout::Boeing, s, {true, true});
  // Reverse video covers only row 1's left part; the centre and right parts go back to plain
  // green, and no highlight note follows.
  EXPECT_NE(boeing.find("|\x1b[0;32;7mKSEA\x1b[0m      \x1b[0;32m2NM  160/ 1200\x1b[0m|\n"), std::string::npos)
      << boeing;
  EXPECT_EQ(boeing.find("highlighted"), std::string::npos) << boeing;
}

// The probe run as a program would be, against a real server.
class ProbeRun : public ::testing::Test {
 protected:
  // Every test needs the server to have started; ASSERT here stops the test body from running.
  void SetUp() override { ASSERT_TRUE(server.started); }
  // Both streams are cleared and the test server is put first, so out and err hold only this run's
  // text.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"--server", server.Address().ToString()});
    return RunProbe(args, out, err);
  }
  // The gauge's side of the keys, on its own thread: the key ring is taken
  // a step at a time.
  void StartGauge() {
    // Every 2 ms, until stopped, each press the server reports taken from the ring is added to
    // taken under the mutex.
    gauge = std::thread([this] {
      while (!stopGauge) {
        for (auto [offset, value] : server.TakeRingPresses()) {
          std::lock_guard lock(takenMutex);
          taken.push_back({offset, value});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  // Returns a copy under the lock, since the gauge thread may still be adding to the list.
  std::vector<Take> TakenSoFar() {
    std::lock_guard lock(takenMutex);
    return taken;
  }
  // What the gauge took since the last call; stops it.
  std::vector<Take> Taken() {
    // Stops and joins the gauge thread, then clears the flag so StartGauge may run again. The list
    // is handed over without the lock because no thread writes it any more.
    stopGauge = true;
    if (gauge.joinable()) gauge.join();
    stopGauge = false;
    return std::exchange(taken, {});
  }
  // Stops any gauge thread still running, so the std::thread is never destroyed while joinable,
  // which would terminate the process.
  void TearDown() override { Taken(); }
  offsets::testing::RunningServer server;
  std::ostringstream out, err;
  std::thread gauge;
  std::atomic<bool> stopGauge{false};
  std::mutex takenMutex;
  std::vector<Take> taken;
};

// Offsets as a user types them.
TEST_F(ProbeRun, WritesAndReadsBackOffsets) {
  // A u32 is written little-endian, so the hex read shows its bytes in reverse.
  EXPECT_EQ(Run({"write", "0x5000", "--u32", "0xCAFEBABE"}), Done) << err.str();
  EXPECT_EQ(Run({"read", "0x5000", "4"}), Done);
  EXPECT_EQ(out.str(), "be ba fe ca\n");
  EXPECT_EQ(Run({"write", "0x501C", "--text", "F-PLN"}), Done);
  EXPECT_EQ(Run({"read", "0x501C", "20", "--as", "text"}), Done);
  EXPECT_EQ(out.str(), "F-PLN\n");
  // Decimal offset 20; the hex option accepts colons and spaces between pairs.
  EXPECT_EQ(Run({"write", "20", "--hex", "01:02 03"}), Done);
  EXPECT_EQ(Run({"read", "20", "3", "--as", "u8"}), Done);
  EXPECT_EQ(out.str(), "1 2 3\n");
}

TEST_F(ProbeRun, PressesTheKeyOfTheLoadedLayoutAndReturnsOnceTheGaugeTookIt) {
  struct Case {
    uint32_t gaugeId;
    std::vector<std::string> args;
    int code;
    std::vector<Take> taken;
    std::string error;
  } cases[] = {
      {exchange::BoeingGaugeId, {"press", "LEGS"}, Done, {{eb::LegsFlag, 1}}, ""},
      {exchange::BoeingGaugeId, {"press", "CLR"}, Done, {{eb::TypedChar, unsigned(eb::ClearKey)}}, ""},
      {exchange::BoeingGaugeId, {"press", "SP"}, Done, {{eb::TypedChar, unsigned(' ')}}, ""},
      {exchange::AirbusGaugeId, {"press", "6R"}, Done, {{ea::LineSelectFlags + 11, 1}}, ""},
      {exchange::AirbusGaugeId,
       {"press", "LEGS"},
       Usage,
       {},
       "kestrane-probe: the Airbus unit has no key \"LEGS\"; its keys: INIT, DIR, F-PLN, RAD NAV, DATA, "
       "MCDU MENU, AIRPORT, UP, DOWN, 1L-6L, 1R-6R, CLR, SP (space), A-Z, 0-9, . / + -\n"},
      {0,
       {"press", "LEGS"},
       Failed,
       {},
       "kestrane-probe: no gauge is loaded, so the layout is unknown (give --layout)\n"},
      {0, {"press", "RAD NAV", "--layout", "airbus"}, Done, {{ea::RadNavFlag, 1}}, ""},
  };
  // Each case loads its gauge and starts a fresh gauge thread. Without a loaded gauge, press fails
  // unless --layout names the layout, and then the key is taken all the same.
  for (const Case& c : cases) {
    server.SetGauge(c.gaugeId, 1);
    StartGauge();
    EXPECT_EQ(Run(c.args), c.code) << c.args[1] << ": " << err.str();
    // Taken before the probe returned: nothing more comes once it has.
    std::vector<Take> before = TakenSoFar();
    // Anything the gauge took after RunProbe returned would make the final list longer than the
    // one read at return.
    EXPECT_EQ(Taken(), before) << c.args[1];
    EXPECT_EQ(before, c.taken) << c.args[1];
    EXPECT_EQ(err.str(), c.error);
  }
}

// Side R: the probe asks for side R's unit, waits for the gauge to open it,
// and types into side R's ring; side L's ring sees nothing.
TEST_F(ProbeRun, TypesOnSideROnceTheGaugeOpensIt) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  std::thread opener([this] {
    // The gauge: opens side R at the ask, then takes side R's ring.
    const uint16_t ringR = exchange::OnSide(common::UnitSide::R, exchange::KeyRing);
    // Waits until the probe asks for side R, then writes side R's gauge id with one byte after it;
    // seeing that nonzero id ends the probe's WaitForSideR.
    common::testing::WaitUntil([&] { return server.Byte(exchange::SideRRequest) == 1; }, std::chrono::seconds(3));
    const uint32_t id = exchange::BoeingGaugeId;
    // The gauge id as four little-endian bytes, then one more byte.
    server.Write(exchange::OnSide(common::UnitSide::R, exchange::GaugeId.offset),
                 std::string{char(id), char(id >> 8), char(id >> 16), char(id >> 24), char(1)});
    std::string typed;
    // Collects presses from side R's ring until all three characters have come, or 3 s have
    // passed.
    common::testing::WaitUntil(
        [&] {
          for (auto [offset, value] : server.TakeRingPresses(ringR)) typed.push_back(char(value));
          return typed.size() >= 3;
        },
        std::chrono::seconds(3));
    std::lock_guard lock(takenMutex);
    for (char c : typed) taken.push_back({eb::TypedChar, unsigned(uint8_t(c))});
  });
  EXPECT_EQ(Run({"type", "R2D", "--side", "R"}), Done) << err.str();
  opener.join();
  EXPECT_EQ(TakenSoFar(), (std::vector<Take>{{eb::TypedChar, 'R'}, {eb::TypedChar, '2'}, {eb::TypedChar, 'D'}}));
  // Side L's ring must stay empty.
  EXPECT_TRUE(server.RingPresses().empty());
}

TEST_F(ProbeRun, TypesEveryCharacterInOrderAndReturnsOnceTheLastIsTaken) {
  server.SetGauge(exchange::AirbusGaugeId, 1);
  StartGauge();
  // Lowercase input goes in as uppercase, as the expected "KSEA//277" shows.
  int code = Run({"type", "ksea//277"});
  std::vector<Take> before = TakenSoFar();
  std::vector<Take> all = Taken();
  EXPECT_EQ(code, Done) << err.str();
  EXPECT_EQ(all, before) << "returned before the gauge took the last";
  std::string typed;
  for (const auto& [offset, value] : all) {
    ASSERT_EQ(offset, ea::TypedChar);
    typed += char(value);
  }
  EXPECT_EQ(typed, "KSEA//277");
  // "?" has no key, so this is a usage error and nothing is sent.
  EXPECT_EQ(Run({"type", "A?"}), Usage);
  EXPECT_EQ(err.str(), "kestrane-probe: the unit has no key for '?'\n");
}

// No gauge thread runs here, so nothing takes keys. The probe gives up after KeyWait, and both
// characters stay in the ring in order.
TEST_F(ProbeRun, SaysWhenNoGaugeTakesTheTypedCharacter) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  EXPECT_EQ(Run({"type", "AB"}), Failed);
  EXPECT_EQ(err.str(),
            "kestrane-probe: the gauge did not take the typed character within 2 s; 2 are queued, not yet taken, and "
            "the gauge takes them when it runs again (do not send them again)\n");
  EXPECT_EQ(server.RingPresses(),
            (std::vector<offsets::testing::RunningServer::RingPress>{{eb::TypedChar, 'A'}, {eb::TypedChar, 'B'}}))
      << "both wait in the ring, in order";
}

TEST_F(ProbeRun, SaysWhenThePausedSimulatorIsWhyNoKeyIsTaken) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  server.Write(0x0264, std::string("\x01\x00", 2));
  // One key in the ring gives the singular wording; the pause clause comes before it.
  EXPECT_EQ(Run({"press", "LEGS"}), Failed);
  EXPECT_EQ(
      err.str(),
      "kestrane-probe: the gauge did not take the key within 2 s: the simulator is paused ('resume' on its "
      "console); it is queued, not yet taken, and the gauge takes it when it runs again (do not send it again)\n");
}

TEST_F(ProbeRun, ShowsTheScreenOrTheStateInstead) {
  struct Case {
    uint32_t id;
    uint8_t status;
    std::vector<std::string> extra;
    std::string shown;
  } cases[] = {
      {0, 1, {}, "no gauge\n"},
      {exchange::BoeingGaugeId, 0, {}, "not operational\n"},
      {exchange::AirbusGaugeId, 1, {"--layout", "boeing"}, "wrong layout (Airbus loaded)\n"},
  };
  // Each state is printed in place of the screen and the run still exits with Done.
  for (const Case& c : cases) {
    server.SetGauge(c.id, c.status);
    std::vector<std::string> args = {"screen"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(Run(args), Done);
    EXPECT_EQ(out.str(), c.shown);
  }
  server.SetGauge(exchange::BoeingGaugeId, 1);
  // The title and the first data line are written raw with their terminators; the data line is row
  // 1's left part, under an empty label line.
  server.Write(exchange::Title.offset, std::string("RTE 1\0", 6));
  server.Write(eb::DataLines, std::string("KSEA\0", 5));
  EXPECT_EQ(Run({"screen"}), Done);
  EXPECT_NE(out.str().find("|         RTE 1          |\n|                        |\n|KSEA                    |\n"),
            std::string::npos)
      << out.str();
  // Two screens 10 ms apart, each starting with home and clear, so the sequence must be found
  // again after position 0.
  EXPECT_EQ(Run({"watch", "--interval", "10", "--count", "2"}), Done);
  std::string watched = out.str();
  EXPECT_EQ(watched.find("\x1b[H\x1b[2J+---"), 0u);
  EXPECT_NE(watched.find("\x1b[H\x1b[2J+---", 1), std::string::npos) << "drawn twice";
}

// Every command that connects proves the key of --key-file; a server locked
// with another key, or a probe without one, gets one line and exit 1 (the
// unit too, before it takes the terminal).
TEST(ProbeLockedServer, ConnectsOnlyWithTheKeyOfKeyFile) {
  offsets::ServerOptions locked;
  locked.key = "the sim PC's key";
  offsets::testing::RunningServer server(locked);
  ASSERT_TRUE(server.started) << server.startError;
  const std::string address = server.Address().ToString();
  common::testing::TempFolder folder;
  const std::string right = folder.Write("right.key", "the sim PC's key\n");
  const std::string wrong = folder.Write("wrong.key", "another key\n");
  // The refusal line; a wrong key adds ", and ours is not it".
  const std::string refused = "cannot reach offset server at " + address + ": the server requires a key";
  struct Case {
    std::vector<std::string> command;
    std::string keyFile;  // "" for none
    int code;
    std::string error;
  } cases[] = {
      {{"read", "0x6000", "1"}, right, Done, ""},
      {{"read", "0x6000", "1"}, "", Failed, refused + "\n"},
      {{"read", "0x6000", "1"}, wrong, Failed, refused + ", and ours is not it\n"},
      {{"screen"}, wrong, Failed, refused + ", and ours is not it\n"},
      {{"unit", "--layout", "boeing"}, "", Failed, refused + "\n"},
      {{"unit", "--layout", "airbus"}, wrong, Failed, refused + ", and ours is not it\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--server", address};
    // An empty keyFile means the option is left out.
    if (!c.keyFile.empty()) args.insert(args.end(), {"--key-file", c.keyFile});
    args.insert(args.end(), c.command.begin(), c.command.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunProbe(args, out, err), c.code) << c.command[0] << " " << c.keyFile;
    EXPECT_EQ(err.str(), c.error) << c.command[0] << " " << c.keyFile;
  }
}

TEST(ProbeExplains, HelpAndVersionNeedNoServer) {
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"--help"}, UsageText()},
      {{"read", "0", "1", "-h"}, UsageText()},
      {{"--version"}, std::string("kestrane-probe ") + common::Version() + "\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunProbe(c.arguments, out, err), Done) << c.arguments[0];
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(ProbeUnreachable, ExitsOneWithOneLine) {
  // A reserved port with nothing listening gives "connection refused".
  const offsets::testing::PortReservation nothingListens;
  ASSERT_NE(nothingListens.Port(), 0);
  std::ostringstream out, err;
  std::string server = "127.0.0.1:" + std::to_string(nothingListens.Port());
  EXPECT_EQ(RunProbe({"--server", server, "read", "0x5000", "4"}, out, err), Failed);
  EXPECT_EQ(err.str(), "cannot reach offset server at " + server + ": connection refused (nothing listens there)\n");
  // A failed run writes nothing to out.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace probe
