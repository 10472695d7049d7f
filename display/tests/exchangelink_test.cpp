// The display's states from the link and the block's first five bytes, and
// how long a closed link waits before it is opened again.
#include "display/shell/exchangelink.h"

#include <gtest/gtest.h>

namespace display {
namespace {

using namespace std::chrono_literals;

// Each row gives whether the link is open, the identifier and status the block holds, and the
// state and word expected under the Boeing layout. A closed link gives NoConnection whatever the
// block holds; an identifier of 0 or an unknown one gives GaugeNotLoaded; the other layout's
// identifier gives WrongGauge; and the face's own identifier gives Operational only with status 1,
// Connected with 0 or 2.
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
    DisplayState state = DecideState(c.linkOpen, {c.id, c.status}, exchange::Layout::Boeing);
    // Printing the identifier in hex and the status as a number shows which row failed.
    EXPECT_EQ(state, c.expected) << std::hex << c.id << " " << int(c.status);
    EXPECT_STREQ(StatusWord(state), c.word);
  }
  // The two identifiers swap roles under the Airbus layout, so the face's layout decides which one
  // counts as its own.
  EXPECT_EQ(DecideState(true, {0xDEADBEEF, 1}, exchange::Layout::Airbus), DisplayState::WrongGauge);
  EXPECT_EQ(DecideState(true, {0xCAFEBABE, 1}, exchange::Layout::Airbus), DisplayState::Operational);
}

// Below 50 ms of blocking the wait is zero, so the next poll retries. From 50 ms the wait is four
// times the blocked time (50 ms gives 200 ms, 300 ms gives 1200 ms), capped at 4000 ms, which is
// reached by 1000 ms and holds at 30 s.
TEST(ReconnectWait, GrowsWithHowLongTheFailedCallBlocked) {
  EXPECT_EQ(ReconnectWait(0ms), 0ms);
  EXPECT_EQ(ReconnectWait(100us), 0ms);  // a refused connection: next poll
  EXPECT_EQ(ReconnectWait(49ms), 0ms);
  EXPECT_EQ(ReconnectWait(50ms), 200ms);
  EXPECT_EQ(ReconnectWait(300ms), 1200ms);
  EXPECT_EQ(ReconnectWait(1000ms), 4000ms);  // a connect that timed out
  EXPECT_EQ(ReconnectWait(30s), 4000ms);
}

// The marker reads SLOW once the round trip passes a limit between 200 and 350 ms, and STALE once
// the last exchange is older than a limit between 1000 and 2500 ms, in whole seconds (2500 ms
// gives 2 S). A full key ring gives KEYS FULL, and a closed link shows no marker even with slow,
// stale health. A default LinkHealth means no exchange has happened yet.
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
    // Rows with a null status check the marker only; the status line is built with 2 keys waiting.
    if (c.status != nullptr) EXPECT_EQ(LinkStatusText(c.open, c.health, 2), c.status);
  }
}

}  // namespace
}  // namespace display
