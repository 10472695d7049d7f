// A session of side R: it reads side R's block, sends its presses to side
// R's key ring, and asks for side R while its block says no unit. A view of
// side R over a side-L session does the same over the session's link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/unitside.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/session.h"
#include "platform/exchange/sideshift.h"
#include "sim/offsets/tests/runningserver.h"

namespace exchange {
namespace {

using common::UnitSide;

constexpr uint16_t RingR = OnSide(UnitSide::R, KeyRing);

TEST(SessionSide, SideRReadsItsBlockSendsToItsRingAndAsksForItsUnit) {
  offsets::testing::RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  server.SetGauge(BoeingGaugeId, 1);  // side L's unit only
  server.WriteText(Scratchpad.offset, Scratchpad.width, "LEFT");
  Session link({.server = server.Address(), .side = UnitSide::R});
  ASSERT_TRUE(link.Open());

  link.Poll(true);
  EXPECT_EQ(link.Gauge().gaugeId, 0u) << "side R's block, not L's";
  EXPECT_EQ(server.Byte(SideRRequest), 1) << "asked for side R";

  // The gauge opens side R.
  server.Write(SideRRequest, std::string(1, '\0'));
  server.Write(OnSide(UnitSide::R, GaugeId.offset), std::string("\xEF\xBE\xAD\xDE\x01", 5));
  server.WriteText(OnSide(UnitSide::R, Scratchpad.offset), Scratchpad.width, "RIGHT");
  link.Poll(true);
  EXPECT_EQ(link.Gauge().gaugeId, BoeingGaugeId);
  EXPECT_EQ(server.Byte(SideRRequest), 0) << "no ask while side R is there";
  char text[31] = {};
  ReadList list;
  list.items[list.count++] = {Scratchpad.offset, Scratchpad.width, text};
  ASSERT_TRUE(link.ReadFields(list));
  EXPECT_STREQ(text, "RIGHT");

  ASSERT_TRUE(link.Press(*KeyFor(Layout::Boeing, "LEGS")));
  ASSERT_TRUE(link.Press(*KeyFor(Layout::Boeing, "A")));
  EXPECT_TRUE(server.RingPresses(KeyRing).empty());
  EXPECT_EQ(server.TakeRingPresses(RingR).size(), 2u);

  // Back to side L: its block and its ring.
  link.SetSide(UnitSide::L);
  ASSERT_TRUE(link.ReadFields(list));
  EXPECT_STREQ(text, "LEFT");
  ASSERT_TRUE(link.Press(*KeyFor(Layout::Boeing, "B")));
  EXPECT_EQ(server.TakeRingPresses(KeyRing).size(), 1u);
  EXPECT_TRUE(server.RingPresses(RingR).empty());
}

// A unit that reads the identifier with its screen in one exchange (the
// terminal unit) asks as a poll does.
TEST(SessionSide, AnyReadOfSideRsAbsentUnitAsks) {
  offsets::testing::RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  server.SetGauge(BoeingGaugeId, 1);
  Session link({.server = server.Address(), .side = UnitSide::R});
  ASSERT_TRUE(link.Open());
  GaugeStatusCopy status;
  PublishedScreen screen;
  ReadList reads = StatusReadList(status);
  const ReadList screenReads = ScreenReadList(Layout::Boeing, screen);
  for (size_t i = 0; i < screenReads.count; ++i) reads.items[reads.count++] = screenReads.items[i];
  ASSERT_TRUE(link.Exchange(reads));
  EXPECT_EQ(server.Byte(SideRRequest), 1);
}

// A side-L session never writes the ask: a one-unit cockpit's offsets see
// nothing new.
TEST(SessionSide, SideLNeverAsks) {
  offsets::testing::RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  Session link({.server = server.Address()});
  ASSERT_TRUE(link.Open());
  for (int i = 0; i < 3; ++i) link.Poll(true);
  EXPECT_EQ(server.Byte(SideRRequest), 0);
}

// Both units over one connection: the session at side L, a view of side R
// over it with its own block, key ring and ask, sharing the link's state.
TEST(SessionSide, AViewOfSideRSharesTheSessionsLink) {
  offsets::testing::RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  server.SetGauge(BoeingGaugeId, 1);
  server.WriteText(Scratchpad.offset, Scratchpad.width, "LEFT");
  Session link({.server = server.Address()});
  SideView sideR(link, UnitSide::R);
  EXPECT_EQ(sideR.Side(), UnitSide::R);
  EXPECT_FALSE(sideR.Press(*KeyFor(Layout::Boeing, "A"))) << "refused while the link is closed";

  sideR.Poll(true);  // opens the session's link, as the session's poll does
  ASSERT_TRUE(link.IsOpen());
  EXPECT_TRUE(sideR.IsOpen());
  sideR.Poll(true);
  EXPECT_EQ(sideR.Gauge().gaugeId, 0u);
  EXPECT_EQ(server.Byte(SideRRequest), 1) << "asked for side R";
  link.Poll(true);
  EXPECT_EQ(link.Gauge().gaugeId, BoeingGaugeId) << "the session still reads side L";

  server.Write(SideRRequest, std::string(1, '\0'));
  server.Write(OnSide(UnitSide::R, GaugeId.offset), std::string("\xEF\xBE\xAD\xDE\x01", 5));
  server.WriteText(OnSide(UnitSide::R, Scratchpad.offset), Scratchpad.width, "RIGHT");
  sideR.Poll(true);
  EXPECT_EQ(sideR.Gauge().gaugeId, BoeingGaugeId);
  EXPECT_EQ(server.Byte(SideRRequest), 0);
  char text[31] = {};
  ReadList list;
  list.items[list.count++] = {Scratchpad.offset, Scratchpad.width, text};
  ASSERT_TRUE(sideR.ReadFields(list));
  EXPECT_STREQ(text, "RIGHT");
  ASSERT_TRUE(link.ReadFields(list));
  EXPECT_STREQ(text, "LEFT");

  ASSERT_TRUE(sideR.Press(*KeyFor(Layout::Boeing, "LEGS")));
  ASSERT_TRUE(link.Press(*KeyFor(Layout::Boeing, "B")));
  EXPECT_EQ(sideR.KeysPending(), 1u);
  EXPECT_EQ(link.KeysPending(), 1u);
  EXPECT_EQ(server.TakeRingPresses(OnSide(UnitSide::R, KeyRing)).size(), 1u);
  EXPECT_EQ(server.TakeRingPresses(KeyRing).size(), 1u);
  sideR.Poll(true);
  EXPECT_EQ(sideR.KeysPending(), 0u) << "side R's ring read back as taken";
  EXPECT_EQ(link.KeysPending(), 1u) << "side L's waits for its own read-back";
  EXPECT_TRUE(sideR.Health().everExchanged);

  ASSERT_TRUE(server.LogHas(" connected"));
  const std::vector<std::string> log = server.Log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" connected"); }), 1)
      << "one connection for both units";
}

}  // namespace
}  // namespace exchange
