// A unit's states from the link and the block's first five bytes, how long
// a closed link waits before it is opened again, and what a session says
// when a locked server refuses it.
#include "platform/exchange/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/exchange/displaystate.h"
#include "sim/offsets/tests/runningserver.h"

namespace exchange {
namespace {

using namespace std::chrono_literals;

TEST(DisplayState, IsDecidedFromTheLinkIdentifierAndStatus) {
  struct Case {
    bool linkOpen;
    uint32_t id;
    uint8_t status;
    DisplayState expected;
    const char* word;
  } cases[] = {
      {false, 0xDEADBEEF, 1, DisplayState::NoConnection, "No FSUIPC Connection"},
      {true, 0, 0, DisplayState::GaugeNotLoaded, "Gauge not loaded"},
      {true, 0x12345678, 1, DisplayState::GaugeNotLoaded, "Gauge not loaded"},
      {true, 0xCAFEBABE, 1, DisplayState::WrongGauge, "Wrong Gauge Loaded"},
      {true, 0xDEADBEEF, 0, DisplayState::Connected, "Connected"},
      {true, 0xDEADBEEF, 2, DisplayState::Connected, "Connected"},
      {true, 0xDEADBEEF, 1, DisplayState::Operational, "Operational"},
  };
  for (const Case& c : cases) {
    DisplayState state = DecideState(c.linkOpen, {c.id, c.status}, Layout::Boeing);
    EXPECT_EQ(state, c.expected) << std::hex << c.id << " " << int(c.status);
    EXPECT_STREQ(StatusWord(state), c.word);
  }
  EXPECT_EQ(DecideState(true, {0xDEADBEEF, 1}, Layout::Airbus), DisplayState::WrongGauge);
  EXPECT_EQ(DecideState(true, {0xCAFEBABE, 1}, Layout::Airbus), DisplayState::Operational);
}

TEST(ReconnectWait, GrowsWithHowLongTheFailedCallBlocked) {
  EXPECT_EQ(ReconnectWait(0ms), 0ms);
  EXPECT_EQ(ReconnectWait(100us), 0ms);  // a refused connection: next poll
  EXPECT_EQ(ReconnectWait(49ms), 0ms);
  EXPECT_EQ(ReconnectWait(50ms), 200ms);
  EXPECT_EQ(ReconnectWait(300ms), 1200ms);
  EXPECT_EQ(ReconnectWait(1000ms), 4000ms);  // a connect that timed out
  EXPECT_EQ(ReconnectWait(30s), 4000ms);
}

size_t Connections(offsets::testing::RunningServer& server) {
  const std::vector<std::string> log = server.Log();
  return size_t(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" connected"); }));
}

// A server that refuses us for something only the user can mend is said
// once on standard error and asked again only after the longest wait; a
// unit it lets in says nothing.
TEST(Session, SaysOnceWhyALockedServerRefusesIt) {
  offsets::ServerOptions locked;
  locked.key = "the sim PC's key";
  offsets::testing::RunningServer server(locked);
  ASSERT_TRUE(server.started) << server.startError;
  common::testing::PrivateHome home;
  const std::filesystem::path config = home.Path() / ".config/kestrane";
  common::testing::WriteFileBytes(config / "right.key", "the sim PC's key\n");
  common::testing::WriteFileBytes(config / "wrong.key", "another key\n");
  const std::string refused = "cannot reach offset server at " + server.Address().ToString() + ": ";
  struct Case {
    const char* keyLine;
    bool opens;
    std::string said;  // "" for nothing
  } cases[] = {
      {"", false, refused + "the server requires a key\n"},
      {"KeyFile=wrong.key\n", false, refused + "the server requires a key, and ours is not it\n"},
      {"KeyFile=missing.key\n", false, refused + "the key file cannot be read\n"},
      {"KeyFile=right.key\n", true, ""},
  };
  for (const Case& c : cases) {
    common::testing::WriteFileBytes(config / "link.cfg", std::string("[Link]\n") + c.keyLine);
    Session link({.sayRefusals = true});
    ::testing::internal::CaptureStderr();
    const size_t connectionsBefore = Connections(server);
    for (int poll = 0; poll < 5 && !link.IsOpen(); ++poll) link.Poll(true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(link.IsOpen(), c.opens) << c.keyLine;
    if (c.said.empty()) {
      EXPECT_EQ(said, "") << c.keyLine;
    } else {
      EXPECT_TRUE(said.ends_with(c.said)) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // The server logs a connection just after the client saw it.
    std::this_thread::sleep_for(100ms);
    EXPECT_LE(Connections(server) - connectionsBefore, 1u) << c.keyLine;
  }
  // Holding a key, the unit will not take a server that asks for none:
  // anyone between could be answering in the simulator's place.
  offsets::testing::RunningServer unlocked;
  ASSERT_TRUE(unlocked.started) << unlocked.startError;
  common::testing::WriteFileBytes(config / "link.cfg", "[Link]\nKeyFile=right.key\n");
  Session link({.sayRefusals = true});
  ::testing::internal::CaptureStderr();
  for (int poll = 0; poll < 5 && !link.IsOpen(); ++poll) link.Poll(true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(link.IsOpen());
  EXPECT_TRUE(said.ends_with(": the server asks for no key, so it cannot prove it holds ours\n")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  unsetenv("KESTRANE_SERVER");
}

TEST(LinkHealth, MarksASlowOrStaleLinkAndFullKeysOnTheFace) {
  struct Case {
    bool open;
    LinkHealth health;
    bool keysFull;
    const char* marker;
    const char* status;
  } cases[] = {
      {true, {3ms, 15ms, true}, false, "", "round trip 3 ms, last exchange 15 ms ago, 2 key(s) waiting"},
      {true, {200ms, 15ms, true}, false, "", nullptr},
      {true, {350ms, 15ms, true}, false, "LINK SLOW 350 MS", nullptr},
      {true, {3ms, 1000ms, true}, false, "", nullptr},
      {true, {3ms, 2500ms, true}, false, "LINK STALE 2 S", nullptr},
      {true, {3ms, 15ms, true}, true, "KEYS FULL", nullptr},
      {false, {350ms, 9000ms, true}, false, "", "not connected"},  // the title says so
      {true, {}, false, "", "connected, no exchange yet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkerText(c.open, c.health, c.keysFull), c.marker) << c.health.roundTrip.count();
    if (c.status != nullptr) {
      EXPECT_EQ(LinkStatusText(c.open, c.health, 2), c.status);
    }
  }
}

}  // namespace
}  // namespace exchange
