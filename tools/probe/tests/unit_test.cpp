// The terminal unit's parts: keys read from a raw terminal, the unit keys
// they stand for, the frame drawn in place, the simulator's console.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/exchange/keys.h"
#include "tools/probe/unit/simconsole.h"
#include "tools/probe/unit/terminalkeys.h"
#include "tools/probe/unit/unitview.h"

namespace probe {
namespace {

using exchange::Layout;
using K = TerminalKey;

// Each case feeds bytes to TakeKeys, which removes from the string, in place, what it turns into
// keys and leaves there only an unfinished escape sequence.
TEST(TakeKeys, SplitsWhatTheTerminalSentIntoKeysAndKeepsAnUnfinishedSequence) {
  struct Case {
    std::string sent;
    // True when no more bytes follow: a lone ESC then becomes the Escape key, and a cut-short
    // sequence is dropped instead of kept.
    bool final;
    std::vector<TerminalKey> keys;
    std::string left;
  } cases[] = {
      {"ks/ 7",
       false,
       {{K::Character, 'k'}, {K::Character, 's'}, {K::Character, '/'}, {K::Character, ' '}, {K::Character, '7'}},
       ""},
      {"\x7f\r\x03\x0c", false, {{K::Backspace}, {K::Enter}, {K::Interrupt}, {K::Redraw}}, ""},
      {"\x1b[3~\x1b[5~\x1b[6~\x1b[A\x1bOB", false, {{K::Delete}, {K::PageUp}, {K::PageDown}, {K::Up}, {K::Down}}, ""},
      {"\x1bOP\x1b[15~\x1b[24~\x1b[1;2Q",
       false,
       {{K::Function, 0, 1}, {K::Function, 0, 5}, {K::Function, 0, 12}, {K::Function, 0, 2}},
       ""},
      {"\x1bl\x1bI", false, {{K::Alt, 'l'}, {K::Alt, 'I'}}, ""},
      {"A\x1b[2", false, {{K::Character, 'A'}}, "\x1b[2"},  // the rest is on its way
      {"A\x1b", false, {{K::Character, 'A'}}, "\x1b"},
      {"\x1b", true, {{K::Escape}}, ""},
      {"\x1b[2", true, {}, ""},                         // cut short: dropped, not typed
      {"\x1b[99~B", false, {{K::Character, 'B'}}, ""},  // unknown: dropped whole
  };
  for (const Case& c : cases) {
    // A copy, since TakeKeys rewrites its argument.
    std::string pending = c.sent;
    EXPECT_EQ(TakeKeys(pending, c.final), c.keys) << ::testing::PrintToString(c.sent);
    EXPECT_EQ(pending, c.left) << ::testing::PrintToString(c.sent);
  }
}

TEST(UnitKeyName, MapsTheDisplaysPcKeysForEachLayout) {
  struct Case {
    Layout layout;
    TerminalKey key;
    const char* name;  // nullptr: no unit key
  } cases[] = {
      {Layout::Boeing, {K::Character, 'k'}, "K"},   {Layout::Boeing, {K::Character, ' '}, "SP"},
      {Layout::Boeing, {K::Character, '+'}, "+"},   {Layout::Boeing, {K::Character, '?'}, nullptr},
      {Layout::Boeing, {K::Backspace}, "CLR"},      {Layout::Boeing, {K::Delete}, "DEL"},
      {Layout::Boeing, {K::PageDown}, "NEXT PAGE"}, {Layout::Boeing, {K::Up}, nullptr},
      {Layout::Boeing, {K::Function, 0, 1}, "1L"},  {Layout::Boeing, {K::Function, 0, 12}, "6R"},
      {Layout::Boeing, {K::Alt, 'L'}, "LEGS"},      {Layout::Boeing, {K::Alt, 'd'}, "DEP ARR"},
      {Layout::Airbus, {K::Delete}, nullptr},       {Layout::Airbus, {K::PageUp}, nullptr},
      {Layout::Airbus, {K::Down}, "DOWN"},          {Layout::Airbus, {K::Backspace}, "CLR"},
      {Layout::Airbus, {K::Function, 0, 7}, "1R"},  {Layout::Airbus, {K::Alt, 'f'}, "F-PLN"},
      {Layout::Airbus, {K::Alt, 'l'}, nullptr},     {Layout::Airbus, {K::Enter}, nullptr},
  };
  for (const Case& c : cases) {
    auto name = UnitKeyName(c.layout, c.key);
    if (c.name == nullptr) {
      // The message reads the name only when the expectation fails, that is, when one came back.
      EXPECT_FALSE(name) << *name;
      continue;
    }
    ASSERT_TRUE(name) << c.name;
    EXPECT_EQ(*name, c.name);
    // Each name given must also be a key that exchange::KeyFor knows in that layout.
    EXPECT_TRUE(exchange::KeyFor(c.layout, *name)) << "not a key of the layout: " << *name;
  }
}

TEST(InPlaceFrame, CutsEachLineToTheWindowAndNeverScrolls) {
  const std::string boxes = "|\x1b[0;32m\u25a1\u25a1\u25a1\u25a1KSEA\x1b[0m|";
  // Colour sequences take no columns: the bar, four boxes, KSEA and the closing bar make 10.
  EXPECT_EQ(VisibleColumns(boxes), 10);
  // Cutting to 3 keeps the bar and two boxes, and closes the colour with a reset.
  EXPECT_EQ(CutToColumns(boxes, 3), "|\x1b[0;32m\u25a1\u25a1\x1b[0m");
  EXPECT_EQ(CutToColumns(boxes, 10), boxes);
  // Only two lines are kept. Each is drawn from the home position and cleared to its end, the rest
  // of the window is cleared, and no newline follows the last line, so nothing scrolls.
  EXPECT_EQ(InPlaceFrame({"one", "two", "three"}, {2, 4}), "\x1b[Hone\x1b[K\r\ntwo\x1b[K\x1b[J");
}

// A pipe the test reads as the simulator would, and the log it answers in.
class SimConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.Path();
    input = dir / "console";
    log = dir / "sim.log";
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    // A line written before the console exists; Answer never returns it.
    Append("kestrane-sim: started\n");
  }
  void TearDown() override {
    if (reader >= 0) close(reader);
  }
  void Append(const std::string& text) { std::ofstream(log, std::ios::app) << text; }

  common::testing::TempFolder folder;
  std::filesystem::path dir, input, log;
  // Stays -1 until a test opens the pipe's read end; TearDown closes it only then.
  int reader = -1;
};

TEST_F(SimConsoleTest, SendsTheLineAndShowsWhatTheLogGainedAfterIt) {
  SimConsole console(input, log);
  std::string error;
  // With nobody reading the pipe, Send fails with this message.
  EXPECT_FALSE(console.Send("status", &error));
  EXPECT_EQ(error, "the simulator does not read its console");

  // Nonblocking, so opening the read end does not wait for a writer.
  reader = open(input.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(console.Send("status", &error)) << error;
  char got[32] = {};
  // Seven bytes: the line and its newline.
  ASSERT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "status\n");
  EXPECT_EQ(console.Answer(8), std::vector<std::string>{});
  // The log gains one whole line and the start of one not yet ended.
  Append("time 1.00s running\npos N47");
  EXPECT_EQ(console.Answer(8), std::vector<std::string>{"time 1.00s running"}) << "a line shows once it ends";
  Append(".4\nthird\n");
  // The finished line joins its two parts.
  EXPECT_EQ(console.Answer(2), (std::vector<std::string>{"pos N47.4", "third"}));
}

}  // namespace
}  // namespace probe
