#include "platform/exchange/keyqueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fsuipc/fsuipc.h"
#include "sim/offsets/tests/runningserver.h"

namespace exchange {
namespace {

// The queue against a real server, with the gauge's side played here: a step
// takes every set byte of the Boeing layout, as the gauge does, and clears it.
class KeyQueueOverTheLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started);
    fsuipc::Result r;
    ASSERT_TRUE(fsuipc::OpenLink(0, &r)) << fsuipc::ResultText(r);
  }
  void TearDown() override { fsuipc::CloseLink(); }

  // One gauge step; a press is written as "LEGS", "1L" or the character.
  // More than one byte set at once would let the gauge reorder them.
  void GaugeStep() {
    int set = 0;
    for (uint16_t offset = boeing::FunctionKeyFlags; offset <= boeing::TypedChar; ++offset) {
      uint8_t b = server.Byte(offset);
      if (b == 0) continue;
      ++set;
      taken.push_back(NameOf(offset, b));
      const uint8_t zero = 0;
      server.space.Write(offset, {&zero, 1});
    }
    EXPECT_LE(set, 1) << "presses written before the gauge took the one before";
  }
  static std::string NameOf(uint16_t offset, uint8_t value) {
    if (offset == boeing::TypedChar) return std::string(1, char(value));
    if (offset == boeing::LegsFlag) return "LEGS";
    if (offset == boeing::NextPageFlag) return "NEXT PAGE";
    return "flag " + std::to_string(offset);
  }
  KeyWrite Key(const char* name) { return *KeyFor(Layout::Boeing, name); }

  offsets::testing::RunningServer server;
  std::vector<std::string> taken;
};

TEST_F(KeyQueueOverTheLink, DeliversEveryPressInOrderRepeatsIncluded) {
  const std::vector<std::string> pressed = {"K", "S", "S", "LEGS", "NEXT PAGE", "NEXT PAGE", "/", "2", "2"};
  KeyQueue queue;
  for (const std::string& name : pressed) ASSERT_TRUE(queue.Push(Key(name.c_str())));
  fsuipc::Result r;
  // The client may poll several times between two gauge steps, or not at all.
  for (int step = 0; step < 40 && !queue.IsEmpty(); ++step) {
    for (int poll = 0; poll < step % 3; ++poll) ASSERT_TRUE(queue.Exchange(&r)) << fsuipc::ResultText(r);
    GaugeStep();
  }
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(taken, pressed);
}

TEST_F(KeyQueueOverTheLink, RefusesPressesBeyondItsBoundAndTakesThemAgainOnceThereIsRoom) {
  KeyQueue queue(3);
  for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(queue.Push(Key(name)));
  EXPECT_TRUE(queue.IsFull());
  EXPECT_FALSE(queue.Push(Key("D")));
  EXPECT_EQ(queue.Pending(), 3u);
  fsuipc::Result r;
  ASSERT_TRUE(queue.Exchange(&r));  // writes A
  GaugeStep();
  ASSERT_TRUE(queue.Exchange(&r));  // A taken, B written
  EXPECT_FALSE(queue.IsFull());
  EXPECT_TRUE(queue.Push(Key("E")));
  for (int step = 0; step < 10 && !queue.IsEmpty(); ++step) {
    GaugeStep();
    ASSERT_TRUE(queue.Exchange(&r));
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"A", "B", "C", "E"}));
}

TEST_F(KeyQueueOverTheLink, AGaugeThatNeverClearsKeepsTheFirstPressAndTheRestWaiting) {
  KeyQueue queue(4);
  for (const char* name : {"A", "B", "LEGS", "C"}) ASSERT_TRUE(queue.Push(Key(name)));
  fsuipc::Result r;
  for (int poll = 0; poll < 20; ++poll) ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_EQ(server.Byte(boeing::TypedChar), 'A') << "a later character would replace it";
  EXPECT_EQ(server.Byte(boeing::LegsFlag), 0);
  EXPECT_EQ(queue.Pending(), 4u);
  EXPECT_TRUE(queue.IsFull());
  EXPECT_FALSE(queue.Push(Key("D")));
}

TEST_F(KeyQueueOverTheLink, WritesThePressAgainWhenTheLinkWasDownAndKeepsItsPlace) {
  KeyQueue queue;
  ASSERT_TRUE(queue.Push(Key("A")));
  ASSERT_TRUE(queue.Push(Key("B")));
  fsuipc::CloseLink();
  fsuipc::Result r;
  EXPECT_FALSE(queue.Exchange(&r));
  EXPECT_EQ(server.Byte(boeing::TypedChar), 0);
  ASSERT_TRUE(fsuipc::OpenLink(0, &r));
  for (int step = 0; step < 10 && !queue.IsEmpty(); ++step) {
    ASSERT_TRUE(queue.Exchange(&r));
    GaugeStep();
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"A", "B"}));
}

// A display adds the read-back to the reads its poll makes anyway, so an
// idle queue costs no exchange of its own.
TEST_F(KeyQueueOverTheLink, RidesOnThePollsReadsAndAddsNothingWhenIdle) {
  KeyQueue queue;
  GaugeStatusCopy status;
  ReadList poll = StatusReadList(status);
  queue.AddReadBack(poll);
  EXPECT_EQ(poll.count, 2u) << "nothing written, nothing to read back";
  ASSERT_TRUE(queue.Push(Key("LEGS")));
  fsuipc::Result r;
  ASSERT_TRUE(queue.QueueWrite(&r));
  ASSERT_TRUE(fsuipc::ProcessLink(&r));
  EXPECT_FALSE(queue.HasWriteDue());
  poll = StatusReadList(status);
  queue.AddReadBack(poll);
  ASSERT_EQ(poll.count, 3u);
  EXPECT_EQ(poll.items[2].offset, boeing::LegsFlag);
  ASSERT_TRUE(QueueReads(poll, &r) && fsuipc::ProcessLink(&r));
  queue.TakeReadBack();
  EXPECT_EQ(queue.Pending(), 1u) << "the gauge has not taken it yet";
  GaugeStep();
  poll = StatusReadList(status);
  queue.AddReadBack(poll);
  ASSERT_TRUE(QueueReads(poll, &r) && fsuipc::ProcessLink(&r));
  queue.TakeReadBack();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(taken, std::vector<std::string>{"LEGS"});
}

}  // namespace
}  // namespace exchange
