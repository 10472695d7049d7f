/*
 * Checks the frame codec against itself: what ExchangeBuilder, WriteError and WriteKeyFrame
 * produce is decoded by DecodeFrame and read back by CheckExchange or CheckKey, so both ends agree
 * on the layout. The Payload and Raw helpers build exchange payloads by hand, including malformed
 * ones no builder would emit. Other tests cover how DecodeFrame waits for whole frames and refuses
 * bad headers, how the builder splits large requests and accounts for capacity, and how AppendKeys
 * fills a key ring inside a space of SpaceSize bytes, where counters and slots wrap.
 */
#include "platform/fsuipc/wire.h"

#include "platform/exchange/testing/fullpublish.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace fsuipc::wire {
namespace {

// Offsets here are plain numbers of the space the wire carries, beside its
// edges (0, 0x7FFF, 0xFFFF): the wire knows no layout of the block.

std::vector<uint8_t> Frame(FrameType type, std::vector<uint8_t> payload) {
  // The header carries the payload length, and the payload bytes follow it.
  std::vector<uint8_t> f(HeaderSize);
  WriteHeader(f.data(), type, uint32_t(payload.size()));
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

// Exchange payload from (offset, sizeAndKind, data) triples.
struct Raw {
  uint16_t offset;
  uint16_t word;
  std::vector<uint8_t> data;
};
// A negative count means "use the number of requests". Any other count is written as given, which
// lets a test fake a count mismatch. Each request is a 16-bit offset, then a 16-bit word, then any
// data.
std::vector<uint8_t> Payload(std::vector<Raw> requests, int count = -1) {
  std::vector<uint8_t> p(2);
  WriteU16(p.data(), uint16_t(count < 0 ? requests.size() : count));
  for (const Raw& r : requests) {
    uint8_t h[4];
    WriteU16(h, r.offset);
    WriteU16(h + 2, r.word);
    p.insert(p.end(), h, h + 4);
    p.insert(p.end(), r.data.begin(), r.data.end());
  }
  return p;
}

TEST(DecodeFrame, NeedsMoreUntilTheWholeFrameIsThere) {
  auto frame = Frame(FrameType::Exchange, Payload({{0x5000, 4, {}}}));
  // Every prefix shorter than the frame, the empty one included, must ask for more rather than
  // fail, because all of its header bytes are valid.
  for (size_t n = 0; n < frame.size(); ++n)
    EXPECT_EQ(DecodeFrame({frame.data(), n}).status, DecodeStatus::NeedMore) << n << " bytes";
  auto d = DecodeFrame(frame);
  ASSERT_EQ(d.status, DecodeStatus::Ok);
  EXPECT_EQ(d.header.type, FrameType::Exchange);
  EXPECT_EQ(d.frameSize, frame.size());
  EXPECT_EQ(d.payload.size(), frame.size() - HeaderSize);
}

TEST(DecodeFrame, LeavesBytesOfTheNextFrameAlone) {
  auto a = Frame(FrameType::Hello, {});
  auto b = Frame(FrameType::Exchange, Payload({{0, 1, {}}}));
  a.insert(a.end(), b.begin(), b.end());
  auto d = DecodeFrame(a);
  ASSERT_EQ(d.status, DecodeStatus::Ok);
  EXPECT_EQ(d.header.type, FrameType::Hello);
  // frameSize covers only the Hello frame, so the caller can advance by that amount and decode the
  // next frame from there.
  EXPECT_EQ(d.frameSize, HeaderSize);
}

TEST(DecodeFrame, RefusesBadHeadersAsSoonAsTheyShow) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ErrorCode code;
  };
  // A length of 0xFFFFFFFF must be refused from the header alone, without waiting for that much
  // payload.
  std::vector<uint8_t> huge(HeaderSize);
  WriteHeader(huge.data(), FrameType::Exchange, 0xFFFFFFFF);
  std::vector<uint8_t> overLimit(HeaderSize);
  WriteHeader(overLimit.data(), FrameType::Exchange, MaxPayload + 1);
  // The short cases stop right after the first wrong byte, which shows that DecodeFrame refuses
  // bad input before a full header arrives.
  const Case cases[] = {
      {"http request", {'G', 'E', 'T', ' '}, ErrorCode::BadFrame},
      {"second magic byte", {'K', 'X'}, ErrorCode::BadFrame},
      {"version 2", {'K', 'O', 2}, ErrorCode::VersionMismatch},
      {"version 0", {'K', 'O', 0, 1, 0, 0, 0, 0}, ErrorCode::VersionMismatch},
      {"type 0", {'K', 'O', Version, 0}, ErrorCode::BadFrame},
            {"type 11", {'K', 'O', Version, 11}, ErrorCode::BadFrame},
      {"length 4 GiB", huge, ErrorCode::BadFrame},
      {"length one over the limit", overLimit, ErrorCode::BadFrame},
  };
  for (const Case& c : cases) {
    auto d = DecodeFrame(c.bytes);
    EXPECT_EQ(d.status, DecodeStatus::Bad) << c.name;
    EXPECT_EQ(d.error, c.code) << c.name;
    EXPECT_STRNE(d.why, "") << c.name;
  }
}

TEST(CheckExchange, RefusesEveryMalformedPayload) {
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    const char* why;
  };
  // One request more than MaxRequestCount, each a one-byte read at offset 0, so only the count
  // breaks a rule.
  std::vector<Raw> tooMany(MaxRequestCount + 1, Raw{0, 1, {}});
  // Each case breaks one rule, and the expected reason shows which check caught it. The checks run
  // in this order: count present, count nonzero, count within the limit, then for each request its
  // header, size, range and write data, and finally trailing bytes and total reads.
  const Case cases[] = {
      {"no count", {}, "exchange without a request count"},
      {"count of zero", Payload({}), "exchange with no requests"},
      {"count above the limit", Payload(tooMany), "too many requests"},
      {"count larger than the requests", Payload({{0, 1, {}}}, 2), "request cut short"},
      {"request header cut", {1, 0, 0, 0x50}, "request cut short"},
      {"zero-length read", Payload({{0x5000, 0, {}}}), "request of zero bytes"},
      {"zero-length write", Payload({{0x5000, WriteBit, {}}}), "request of zero bytes"},
      {"offset 0xFFFF size 2", Payload({{0xFFFF, 2, {}}}), "request outside the offset space"},
      {"write past the end", Payload({{0xFFF0, uint16_t(WriteBit | 17), std::vector<uint8_t>(17)}}),
       "request outside the offset space"},
      {"write data cut", Payload({{0x5000, uint16_t(WriteBit | 4), {1, 2}}}), "write data cut short"},
      {"trailing bytes", Payload({{0x5000, 1, {9}}}), "bytes after the last request"},
      {"count smaller than the requests", Payload({{0, 1, {}}, {1, 1, {}}}, 1), "bytes after the last request"},
  };
  for (const Case& c : cases) {
    auto check = CheckExchange(c.payload);
    EXPECT_FALSE(check.ok) << c.name;
    EXPECT_STREQ(check.why, c.why) << c.name;
  }
}

TEST(CheckExchange, RefusesReadsThatWouldMakeTheReplyTooLarge) {
  // Nine reads of 0x7FFF total 294903 bytes. That is over the reply limit, although each read on
  // its own is in range.
  std::vector<Raw> reads(9, Raw{0, 0x7FFF, {}});  // 9 x 32767 > 256 KiB
  auto check = CheckExchange(Payload(reads));
  EXPECT_FALSE(check.ok);
  EXPECT_STREQ(check.why, "reads over the reply limit");
}

TEST(CheckExchange, AcceptsTheEdgesOfTheSpace) {
  // 0xFFFF with size 1, and 0x8001 plus 0x7FFF, both end exactly at 0x10000. readBytes counts only
  // the two reads, not the write.
  auto check = CheckExchange(Payload({{0xFFFF, 1, {}}, {0, uint16_t(WriteBit | 2), {7, 8}}, {0x8001, 0x7FFF, {}}}));
  ASSERT_TRUE(check.ok) << check.why;
  EXPECT_EQ(check.requestCount, 3u);
  EXPECT_EQ(check.readBytes, 1u + 0x7FFF);
}

TEST(ExchangeBuilder, BuildsWhatTheParserReadsBackInOrder) {
  std::vector<uint8_t> buffer(65536);
  ExchangeBuilder b(buffer.data(), buffer.size());
  const uint8_t data[] = {1, 2, 3};
  ASSERT_TRUE(b.AddWrite(0x5000, 3, data));
  ASSERT_TRUE(b.AddRead(0x5005, 8));
  // 40000 is over the largest request of 0x7FFF, so the builder emits two reads: 32767 bytes at
  // offset 0 and 7233 bytes at offset 0x7FFF.
  ASSERT_TRUE(b.AddRead(0, 40000));  // split in two on the wire
  auto frame = b.Finish();
  auto d = DecodeFrame(frame);
  ASSERT_EQ(d.status, DecodeStatus::Ok);
  ASSERT_EQ(d.frameSize, frame.size());
  auto check = CheckExchange(d.payload);
  ASSERT_TRUE(check.ok) << check.why;
  // The 3 write bytes don't count: 8 + 40000 = 40008 read bytes.
  EXPECT_EQ(check.readBytes, 40008u);
  std::vector<std::tuple<bool, int, int>> seen;
  ForEachRequest(d.payload, [&](const Request& r) {
    seen.emplace_back(r.write, r.offset, r.size);
    if (r.write) {
      EXPECT_EQ(std::memcmp(r.data, data, 3), 0);
    }
  });
  std::vector<std::tuple<bool, int, int>> expected = {
      {true, 0x5000, 3}, {false, 0x5005, 8}, {false, 0, 0x7FFF}, {false, 0x7FFF, 40000 - 0x7FFF}};
  EXPECT_EQ(seen, expected);
}

TEST(ExchangeBuilder, CountsFrameAndReplyAgainstOneCapacity) {
  // Header 8 + count 2 + request 4 = 14 in the frame; the reply needs
  // max(8 + reads, MinReplyRoom).
  std::vector<uint8_t> buffer(14 + MinReplyRoom);
  // The capacity is exactly 14 frame bytes plus MinReplyRoom. A read of MinReplyRoom - HeaderSize
  // is therefore the largest whose reply fits, and one byte more is refused.
  ExchangeBuilder b(buffer.data(), buffer.size());
  EXPECT_FALSE(b.AddRead(0, uint32_t(MinReplyRoom - HeaderSize + 1))) << "reply one byte too big";
  EXPECT_TRUE(b.Empty()) << "a refused request leaves the frame as it was";
  EXPECT_TRUE(b.AddRead(0, uint32_t(MinReplyRoom - HeaderSize)));
  // After that first read the capacity is used up, so even a one-byte read or write is refused and
  // the count stays at 1.
  EXPECT_FALSE(b.AddRead(0, 1));
  EXPECT_FALSE(b.AddWrite(0, 1, "x"));
  EXPECT_EQ(b.RequestCount(), 1u);
}

TEST(ExchangeBuilder, RefusesRequestsOutsideTheSpace) {
  std::vector<uint8_t> buffer(256);
  ExchangeBuilder b(buffer.data(), buffer.size());
  EXPECT_FALSE(b.AddRead(0xFFFF, 2));
  EXPECT_FALSE(b.AddRead(0x5000, 0));
  // Offset 0x10000 is one past the last byte, so even one byte there is out of range. 0xFFFF with
  // size 1 is the last byte that fits.
  EXPECT_FALSE(b.AddWrite(0x10000, 1, "x"));
  EXPECT_TRUE(b.AddRead(0xFFFF, 1));
}

TEST(ExchangeBuilder, FitsAFullPublishOfEitherLayoutInTheGaugeBuffer) {
  // Each of the two layouts chosen by the flag must fit its frame plus its reply within 1500
  // bytes. Writes draw their data from 64 bytes of 'W'.
  for (bool boeing : {true, false}) {
    std::vector<uint8_t> buffer(1500);
    ExchangeBuilder b(buffer.data(), buffer.size());
    std::vector<uint8_t> text(64, 'W');
    for (const auto& p : exchange::testing::FullPublish(boeing)) {
      bool added = p.write ? b.AddWrite(p.offset, p.size, text.data()) : b.AddRead(p.offset, p.size);
      ASSERT_TRUE(added) << (boeing ? "Boeing" : "Airbus") << " offset " << p.offset;
    }
    // The frame and its reply are counted together, so their sum is what must stay within 1500.
    size_t used = b.Finish().size() + b.ReplyCapacity();
    EXPECT_LE(used, 1500u);
    // Printing the usage makes the remaining headroom visible in the test log.
    std::printf("%s publish: %u requests, frame and reply %zu of 1500 bytes\n", boeing ? "Boeing" : "Airbus",
                b.RequestCount(), used);
  }
}

TEST(WriteError, CutsTheReasonToTheRoomGiven) {
  uint8_t out[HeaderSize + 4];
  // The room holds the header, the code byte and three reason characters, so the reason is cut to
  // "req".
  size_t n = WriteError(out, sizeof out, ErrorCode::BadRequest, "request outside the offset space");
  ASSERT_EQ(n, sizeof out);
  auto d = DecodeFrame({out, n});
  ASSERT_EQ(d.status, DecodeStatus::Ok);
  EXPECT_EQ(d.header.type, FrameType::Error);
  EXPECT_EQ(d.payload[0], uint8_t(ErrorCode::BadRequest));
  EXPECT_EQ(std::string(d.payload.begin() + 1, d.payload.end()), "req");
  // With room for the header only, the code byte has no space, so nothing is written and 0 is
  // returned.
  EXPECT_EQ(WriteError(out, HeaderSize, ErrorCode::BadRequest, "x"), 0u);
}

// Key payload: ring, count, then the entries.
std::vector<uint8_t> KeyPayload(uint16_t ring, uint16_t count, size_t entryBytes) {
  // Entries are filled with 0x41 because CheckKey judges only sizes and counts, not content.
  std::vector<uint8_t> p(KeyHeaderSize + entryBytes, 0x41);
  WriteU16(p.data(), ring);
  WriteU16(p.data() + 2, count);
  return p;
}

TEST(CheckKey, RefusesEveryMalformedPayload) {
  // lastRing is the highest offset at which a whole ring still fits in the space. One more puts
  // the ring's end past SpaceSize.
  const uint16_t lastRing = uint16_t(SpaceSize - KeyRingSize);
  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
    bool ok;
  } cases[] = {
      {"no header", {0x00, 0x10, 0x01}, false},
      {"count 0", KeyPayload(0x1000, 0, 0), false},
      {"count over the slots", KeyPayload(0x1000, KeyRingSlots + 1, (KeyRingSlots + 1) * KeyEntrySize), false},
      {"an entry short", KeyPayload(0x1000, 3, 3 * KeyEntrySize - 1), false},
      {"a byte over", KeyPayload(0x1000, 3, 3 * KeyEntrySize + 1), false},
      {"ring past the space's end", KeyPayload(lastRing + 1, 1, KeyEntrySize), false},
      {"one entry", KeyPayload(0x1000, 1, KeyEntrySize), true},
      {"a ring's worth at the space's end", KeyPayload(lastRing, KeyRingSlots, KeyRingSlots * KeyEntrySize), true},
  };
  for (const Case& c : cases) {
    KeyCheck check = CheckKey(c.payload);
    EXPECT_EQ(check.ok, c.ok) << c.what << ": " << check.why;
    if (check.ok) {
      EXPECT_EQ(check.entries.size(), size_t(check.count) * KeyEntrySize) << c.what;
    }
  }
}

TEST(WriteKeyFrame, BuildsWhatTheCheckReadsBackAndRefusesWhatItWouldRefuse) {
  uint8_t out[MaxKeyFrameSize];
  const uint8_t entries[] = {1, 'A', 2, 'B'};
  // Four bytes make two entries, which matches the count of 2 checked below.
  size_t n = WriteKeyFrame(out, sizeof out, 0x5340, entries);
  ASSERT_EQ(n, HeaderSize + KeyHeaderSize + sizeof entries);
  auto d = DecodeFrame({out, n});
  ASSERT_EQ(d.status, DecodeStatus::Ok);
  EXPECT_EQ(d.header.type, FrameType::Key);
  KeyCheck check = CheckKey(d.payload);
  ASSERT_TRUE(check.ok) << check.why;
  EXPECT_EQ(check.ring, 0x5340);
  EXPECT_EQ(check.count, 2);
  EXPECT_EQ(std::vector<uint8_t>(check.entries.begin(), check.entries.end()),
            std::vector<uint8_t>(std::begin(entries), std::end(entries)));

  std::vector<uint8_t> tooMany((KeyRingSlots + 1) * KeyEntrySize, 1);
  EXPECT_EQ(WriteKeyFrame(out, sizeof out, 0x5340, tooMany), 0u);
  // Three bytes are an entry and a half. The remainder refuses the frame even though the count
  // would be nonzero.
  EXPECT_EQ(WriteKeyFrame(out, sizeof out, 0x5340, std::span(entries, 3)), 0u) << "half an entry";
  EXPECT_EQ(WriteKeyFrame(out, sizeof out, 0x5340, {}), 0u);
  // One past the highest ring offset, so the ring's end would lie outside the space.
  EXPECT_EQ(WriteKeyFrame(out, sizeof out, SpaceSize - KeyRingSize + 1, entries), 0u);
  // The room is one byte short of the frame's full size.
  EXPECT_EQ(WriteKeyFrame(out, HeaderSize + KeyHeaderSize + 3, 0x5340, entries), 0u) << "room short";
}

// A ring in a space of its own, filled and emptied as the server and the
// gauge do.
class RingInSpace : public ::testing::Test {
 protected:
  static constexpr uint16_t Ring = 0x1000;

  // Each value becomes the entry {7, v}. The frame is built and decoded as the server would
  // receive it, then appended to the fixture's space.
  KeyAnswer Append(std::vector<uint8_t> values) {
    std::vector<uint8_t> entries;
    for (uint8_t v : values) entries.insert(entries.end(), {7, v});
    uint8_t frame[MaxKeyFrameSize];
    size_t n = WriteKeyFrame(frame, sizeof frame, Ring, entries);
    auto check = CheckKey(DecodeFrame({frame, n}).payload);
    EXPECT_TRUE(check.ok);
    return AppendKeys(space, check);
  }
  uint16_t Head() const { return ReadU16(space.data() + Ring + KeyRingHead); }
  uint16_t Tail() const { return ReadU16(space.data() + Ring + KeyRingTail); }
  void SetHead(uint16_t head) { WriteU16(space.data() + Ring + KeyRingHead, head); }
  // Everything from head to tail, as the gauge takes it.
  std::vector<uint8_t> Take() {
    std::vector<uint8_t> values;
    // The counters run free over 16 bits and are compared only for inequality, so the loop
    // survives their wrap. KeyRingSlotOffset maps a counter to its slot, and +1 picks the value
    // byte after the 7.
    for (uint16_t h = Head(); h != Tail(); ++h) values.push_back(space[Ring + KeyRingSlotOffset(h) + 1]);
    // Moving head up to tail frees every slot, as the reader does after taking them.
    SetHead(Tail());
    return values;
  }

  std::array<uint8_t, SpaceSize> space{};
};

TEST_F(RingInSpace, TakesPressesInOrderAcrossTheWrapOfSlotsAndCounters) {
  // Start just before both the slots and the 16-bit counters wrap.
  SetHead(uint16_t(65536 - 3));
  WriteU16(space.data() + Ring + KeyRingTail, uint16_t(65536 - 3));
  KeyAnswer a = Append({'A', 'B', 'C', 'D', 'E'});
  EXPECT_EQ(a.accepted, 5);
  EXPECT_EQ(a.tail, 2);
  EXPECT_EQ(Tail(), 2);
  EXPECT_EQ(Take(), (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E'}));
}

TEST_F(RingInSpace, AFullRingTakesWhatFitsAndRefusesTheRestUntilItsReaderMovesOn) {
  // KeyRingSlots - 2 entries leave room for exactly two more, so X and Y go in and Z is refused.
  std::vector<uint8_t> many(KeyRingSlots - 2);
  for (size_t i = 0; i < many.size(); ++i) many[i] = uint8_t(i);
  ASSERT_EQ(Append(many).accepted, KeyRingSlots - 2);
  KeyAnswer a = Append({'X', 'Y', 'Z'});
  EXPECT_EQ(a.accepted, 2) << "room for two";
  // The tail started at 0 and has advanced once per accepted entry, KeyRingSlots times in all.
  EXPECT_EQ(a.tail, KeyRingSlots);
  a = Append({'Z'});
  EXPECT_EQ(a.accepted, 0) << "full";
  EXPECT_EQ(a.tail, KeyRingSlots) << "the tail stays";
  std::vector<uint8_t> taken = Take();
  ASSERT_EQ(taken.size(), KeyRingSlots);
  // Y is the last value taken because Z never went in.
  EXPECT_EQ(taken.back(), 'Y');
  EXPECT_EQ(Append({'Z'}).accepted, 1);
  EXPECT_EQ(Take(), std::vector<uint8_t>{'Z'});
}

TEST_F(RingInSpace, ARingWhoseCountersSayItHoldsTooMuchTakesNothing) {
  SetHead(100);
  // Tail minus head is KeyRingSlots + 1, more than the ring can hold, so AppendKeys finds no room.
  WriteU16(space.data() + Ring + KeyRingTail, 100 + KeyRingSlots + 1);
  auto before = space;
  KeyAnswer a = Append({'A'});
  EXPECT_EQ(a.accepted, 0);
  EXPECT_EQ(space, before) << "nothing written over";
}

}  // namespace
}  // namespace fsuipc::wire
