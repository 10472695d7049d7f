#include "platform/exchange/keyqueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fsuipc/fsuipc.h"
#include "sim/offsets/tests/runningserver.h"

namespace exchange {
namespace {

namespace wire = fsuipc::wire;

// The queue against a real server, with the gauge's side played here: a step
// takes every press the key ring holds, oldest first, as the gauge does.
class KeyQueueOverTheLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started);
    fsuipc::Result r;
    ASSERT_TRUE(fsuipc::OpenLink(0, &r)) << fsuipc::ResultText(r);
  }
  void TearDown() override { fsuipc::CloseLink(); }

  uint16_t RingWord(size_t at) {
    const auto bytes = server.Bytes(uint16_t(KeyRing + at), 2);
    return uint16_t(bytes[0] | bytes[1] << 8);
  }
  void SetRingWord(size_t at, uint16_t value) {
    const char bytes[2] = {char(value), char(value >> 8)};
    server.Write(uint16_t(KeyRing + at), std::string_view(bytes, 2));
  }
  // One gauge step; a press is named "LEGS", "1L" or the character.
  void GaugeStep() {
    for (auto [offset, value] : server.TakeRingPresses()) taken.push_back(NameOf(offset, value));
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
  fsuipc::Result r;
  // Presses come between polls, and the client may poll several times
  // between two gauge steps, or not at all.
  for (size_t i = 0; i < pressed.size(); ++i) {
    ASSERT_TRUE(queue.Push(Key(pressed[i].c_str())));
    for (size_t poll = 0; poll < i % 3; ++poll) ASSERT_TRUE(queue.Exchange(&r)) << fsuipc::ResultText(r);
    if (i % 2 == 0) GaugeStep();
  }
  for (int step = 0; step < 4 && !queue.IsEmpty(); ++step) {
    ASSERT_TRUE(queue.Exchange(&r));
    GaugeStep();
  }
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(taken, pressed);
}

// A pasted line goes in one send and the gauge takes it in one step.
TEST_F(KeyQueueOverTheLink, ABurstGoesInOneSendAndIsTakenInOneStep) {
  const std::string text = "KSEAKPDXLAXKSFOKLASH";
  KeyQueue queue;
  for (char c : text) ASSERT_TRUE(queue.Push(Key(std::string(1, c).c_str())));
  const uint64_t before = server.space.ExchangeCount();
  fsuipc::Result r;
  ASSERT_TRUE(queue.Send(&r));
  EXPECT_EQ(server.space.ExchangeCount(), before + 1);
  EXPECT_FALSE(queue.HasWriteDue());
  EXPECT_EQ(queue.Pending(), text.size()) << "in the ring, not taken yet";
  GaugeStep();
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_TRUE(queue.IsEmpty());
  std::string got;
  for (const std::string& t : taken) got += t;
  EXPECT_EQ(got, text);
}

TEST_F(KeyQueueOverTheLink, RefusesPressesBeyondItsBoundAndTakesThemAgainOnceThereIsRoom) {
  KeyQueue queue(3);
  for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(queue.Push(Key(name)));
  EXPECT_TRUE(queue.IsFull());
  EXPECT_FALSE(queue.Push(Key("D")));
  EXPECT_EQ(queue.Pending(), 3u);
  fsuipc::Result r;
  ASSERT_TRUE(queue.Exchange(&r));  // A, B and C into the ring
  EXPECT_TRUE(queue.IsFull()) << "the gauge has not taken them";
  GaugeStep();
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_TRUE(queue.Push(Key("E")));
  ASSERT_TRUE(queue.Exchange(&r));
  GaugeStep();
  EXPECT_EQ(taken, (std::vector<std::string>{"A", "B", "C", "E"}));
}

// Other clients filled the ring: ours wait here, in order, and go as the
// gauge makes room.
TEST_F(KeyQueueOverTheLink, WhatAFullRingRefusesWaitsInOrderForRoom) {
  SetRingWord(wire::KeyRingHead, 0);
  SetRingWord(wire::KeyRingTail, wire::KeyRingSlots - 2);
  KeyQueue queue;
  for (const char* name : {"A", "B", "C", "D"}) ASSERT_TRUE(queue.Push(Key(name)));
  fsuipc::Result r;
  ASSERT_TRUE(queue.Send(&r));
  EXPECT_TRUE(queue.RingWasFull());
  EXPECT_TRUE(queue.HasWriteDue());
  EXPECT_EQ(queue.Pending(), 4u);
  GaugeStep();
  ASSERT_EQ(taken.size(), wire::KeyRingSlots);
  EXPECT_EQ(std::vector<std::string>(taken.end() - 2, taken.end()), (std::vector<std::string>{"A", "B"}));
  taken.clear();
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_FALSE(queue.RingWasFull());
  GaugeStep();
  ASSERT_TRUE(queue.Exchange(&r));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(taken, (std::vector<std::string>{"C", "D"}));
}

TEST_F(KeyQueueOverTheLink, SendsAgainWhenTheLinkWasDownAndKeepsItsPlace) {
  KeyQueue queue;
  ASSERT_TRUE(queue.Push(Key("A")));
  ASSERT_TRUE(queue.Push(Key("B")));
  fsuipc::CloseLink();
  fsuipc::Result r;
  EXPECT_FALSE(queue.Exchange(&r));
  EXPECT_EQ(queue.Pending(), 2u);
  ASSERT_TRUE(fsuipc::OpenLink(0, &r));
  ASSERT_TRUE(queue.Exchange(&r));
  GaugeStep();
  EXPECT_EQ(taken, (std::vector<std::string>{"A", "B"}));
}

// A simulator started again has a fresh ring: presses sent to the old one
// are gone and must not keep the queue waiting forever, nor keep it full.
// Its counters begin again at 0, close below ours when the old ring was
// young too.
TEST_F(KeyQueueOverTheLink, ARingStartedAfreshDoesNotLeaveTheQueueWaiting) {
  struct Case {
    const char* what;
    uint16_t oldRing;  // the old ring's head and tail when the presses went
    size_t presses;
  } cases[] = {
      {"one press in a ring far along", 500, 1},
      {"a ring full of ours, from 0", 0, wire::KeyRingSlots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    taken.clear();
    SetRingWord(wire::KeyRingHead, c.oldRing);
    SetRingWord(wire::KeyRingTail, c.oldRing);
    KeyQueue queue;
    for (size_t i = 0; i < c.presses; ++i) ASSERT_TRUE(queue.Push(Key("A")));
    fsuipc::Result r;
    ASSERT_TRUE(queue.Exchange(&r));
    ASSERT_EQ(queue.Pending(), c.presses);
    ASSERT_EQ(queue.Unsent(), 0u);
    SetRingWord(wire::KeyRingHead, 0);
    SetRingWord(wire::KeyRingTail, 0);
    ASSERT_TRUE(queue.Exchange(&r));
    EXPECT_TRUE(queue.IsEmpty());
    ASSERT_TRUE(queue.Push(Key("B")));
    ASSERT_TRUE(queue.Exchange(&r));
    GaugeStep();
    EXPECT_EQ(taken, std::vector<std::string>{"B"});
  }
}

// The gauge has not taken them yet: however far the counters are, presses
// in the ring keep the queue waiting until the head passes them.
TEST_F(KeyQueueOverTheLink, PressesInTheRingWaitForTheHeadWhereverTheCountersAre) {
  for (uint16_t start : {uint16_t(0), uint16_t(65534)}) {  // the second wraps past 65535
    SCOPED_TRACE(start);
    taken.clear();
    SetRingWord(wire::KeyRingHead, start);
    SetRingWord(wire::KeyRingTail, start);
    KeyQueue queue;
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(queue.Push(Key(name)));
    fsuipc::Result r;
    ASSERT_TRUE(queue.Exchange(&r));
    ASSERT_TRUE(queue.Exchange(&r));
    EXPECT_EQ(queue.Pending(), 3u);
    GaugeStep();
    ASSERT_TRUE(queue.Exchange(&r));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(taken, (std::vector<std::string>{"A", "B", "C"}));
  }
}

// A display adds the read-back to the reads its poll makes anyway, so an
// idle queue costs no exchange of its own.
TEST_F(KeyQueueOverTheLink, RidesOnThePollsReadsAndAddsNothingWhenIdle) {
  KeyQueue queue;
  GaugeStatusCopy status;
  ReadList poll = StatusReadList(status);
  queue.AddReadBack(poll);
  EXPECT_EQ(poll.count, 2u) << "nothing sent, nothing to read back";
  ASSERT_TRUE(queue.Push(Key("LEGS")));
  fsuipc::Result r;
  ASSERT_TRUE(queue.Send(&r));
  EXPECT_FALSE(queue.HasWriteDue());
  poll = StatusReadList(status);
  queue.AddReadBack(poll);
  ASSERT_EQ(poll.count, 3u);
  EXPECT_EQ(poll.items[2].offset, KeyRing + wire::KeyRingHead);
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
