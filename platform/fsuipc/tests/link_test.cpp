// Every promise of the link, on both variants, against the real server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/testing/fullpublish.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/runningserver.h"

namespace fsuipc {
namespace {

using offsets::testing::RunningServer;

enum class Variant { InSim, Network };

// Names the parameterised instances, for example
// BothVariants/LinkPromises.OpensOnceUntilClosed/InSim.
std::string Name(const ::testing::TestParamInfo<Variant>& info) {
  return info.param == Variant::InSim ? "InSim" : "Network";
}

// Each test gets a fresh server. TearDown closes the one per-process link so it cannot carry into
// the next test.
class LinkPromises : public ::testing::TestWithParam<Variant> {
 protected:
  void SetUp() override { ASSERT_TRUE(server.started) << server.startError; }
  void TearDown() override { CloseLink(); }

  bool Open(Result* result) {
    // The in-sim variant shares this 1500-byte buffer between the frame and the reply.
    if (GetParam() == Variant::InSim) return OpenLinkInSim(0, result, gaugeBuffer.data(), 1500);
    return OpenLink(0, result);
  }

  RunningServer server;
  std::array<uint8_t, 1500> gaugeBuffer{};
};

// A second open fails with AlreadyOpen, whichever variant asks, until CloseLink.
TEST_P(LinkPromises, OpensOnceUntilClosed) {
  Result r;
  ASSERT_TRUE(Open(&r)) << ResultText(r);
  EXPECT_EQ(r, Result::Ok);
  EXPECT_FALSE(Open(&r));
  EXPECT_EQ(r, Result::AlreadyOpen);
  // One link per process, whichever variant asks.
  EXPECT_FALSE(OpenLinkInSim(0, &r, gaugeBuffer.data(), 1500));
  EXPECT_EQ(r, Result::AlreadyOpen);
  CloseLink();
  EXPECT_TRUE(Open(&r)) << ResultText(r);
}

// No queue or process call works before a link is open.
TEST_P(LinkPromises, RefusesEverythingWithoutALink) {
  Result r;
  uint8_t byte = 0;
  EXPECT_FALSE(QueueRead(exchange::GaugeId.offset, 1, &byte, &r));
  EXPECT_EQ(r, Result::NotOpen);
  EXPECT_FALSE(QueueWrite(exchange::GaugeId.offset, 1, &byte, &r));
  EXPECT_EQ(r, Result::NotOpen);
  EXPECT_FALSE(ProcessLink(&r));
  EXPECT_EQ(r, Result::NotOpen);
}

// The sentinel 0x11111111 proves a read's destination changes only when ProcessLink succeeds.
TEST_P(LinkPromises, FillsReadsOnlyWhenTheExchangeSucceeds) {
  Result r;
  ASSERT_TRUE(Open(&r));
  const uint32_t id = 0xDEADBEEF;
  server.space.Write(exchange::GaugeId.offset, {reinterpret_cast<const uint8_t*>(&id), 4});
  uint32_t got = 0x11111111;
  ASSERT_TRUE(QueueRead(exchange::GaugeId.offset, 4, &got, &r));
  EXPECT_EQ(got, 0x11111111u) << "queueing must not touch the destination";
  ASSERT_TRUE(ProcessLink(&r)) << ResultText(r);
  EXPECT_EQ(got, id);
}

// The buffer is overwritten after queueing, yet the server gets "LEGS". The 5 bytes include the
// terminator.
TEST_P(LinkPromises, CopiesWriteDataWhenQueued) {
  Result r;
  ASSERT_TRUE(Open(&r));
  char text[] = "LEGS";
  ASSERT_TRUE(QueueWrite(exchange::Title.offset, 5, text, &r));
  std::strcpy(text, "XXXX");
  ASSERT_TRUE(ProcessLink(&r));
  EXPECT_EQ(server.Block().Text(exchange::Title), "LEGS");
}

// The reads see the value of the writes queued before them: first sees 1, and last sees 3 after
// two writes.
TEST_P(LinkPromises, RunsRequestsInQueueOrder) {
  Result r;
  ASSERT_TRUE(Open(&r));
  uint8_t a = 1, b = 2, c = 3;
  uint8_t first = 0, last = 0;
  ASSERT_TRUE(QueueWrite(exchange::boeing::LegsFlag, 1, &a, &r));
  ASSERT_TRUE(QueueRead(exchange::boeing::LegsFlag, 1, &first, &r));
  ASSERT_TRUE(QueueWrite(exchange::boeing::LegsFlag, 1, &b, &r));
  ASSERT_TRUE(QueueWrite(exchange::boeing::LegsFlag, 1, &c, &r));
  ASSERT_TRUE(QueueRead(exchange::boeing::LegsFlag, 1, &last, &r));
  ASSERT_TRUE(ProcessLink(&r));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(server.Byte(exchange::boeing::LegsFlag), 3) << "the later write wins";
}

// A successful exchange leaves the queue empty, so processing again fails with QueueEmpty.
TEST_P(LinkPromises, EmptyQueueFailsAndProcessingEmptiesTheQueue) {
  Result r;
  ASSERT_TRUE(Open(&r));
  EXPECT_FALSE(ProcessLink(&r));
  EXPECT_EQ(r, Result::QueueEmpty);
  uint8_t one = 1;
  ASSERT_TRUE(QueueWrite(exchange::boeing::InitRefFlag, 1, &one, &r));
  ASSERT_TRUE(ProcessLink(&r));
  EXPECT_FALSE(ProcessLink(&r));
  EXPECT_EQ(r, Result::QueueEmpty);
}

// The key operation goes apart from what is queued: the queued requests
// stay for the next exchange, and the ring says how much it took.
TEST_P(LinkPromises, SendsKeysApartFromTheQueueAndSaysWhenTheRingIsFull) {
  // Two bytes per entry. First it fills all slots but one while a queued write stays pending. Then
  // three entries meet a single free slot, and two more meet none. The last slot's second byte
  // holds 'X', the only one accepted.
  constexpr uint32_t Ring = 0x7000;
  Result r;
  ASSERT_TRUE(Open(&r));
  uint8_t one = 1;
  ASSERT_TRUE(QueueWrite(exchange::boeing::LegsFlag, 1, &one, &r));
  std::vector<uint8_t> entries(2 * (wire::KeyRingSlots - 1), 'A');
  uint32_t accepted = 0;
  uint16_t tail = 0;
  ASSERT_TRUE(SendKeys(Ring, entries.data(), wire::KeyRingSlots - 1, &accepted, &tail, &r)) << ResultText(r);
  EXPECT_EQ(accepted, wire::KeyRingSlots - 1);
  EXPECT_EQ(tail, wire::KeyRingSlots - 1);
  EXPECT_EQ(server.Byte(exchange::boeing::LegsFlag), 0) << "the queued write waits for its exchange";
  ASSERT_TRUE(ProcessLink(&r));
  EXPECT_EQ(server.Byte(exchange::boeing::LegsFlag), 1);

  const uint8_t three[] = {1, 'X', 1, 'Y', 1, 'Z'};
  ASSERT_TRUE(SendKeys(Ring, three, 3, &accepted, &tail, &r));
  EXPECT_EQ(accepted, 1u) << "one slot was left";
  EXPECT_EQ(tail, wire::KeyRingSlots);
  ASSERT_TRUE(SendKeys(Ring, three + 2, 2, &accepted, &tail, &r));
  EXPECT_EQ(accepted, 0u) << "full";
  EXPECT_EQ(server.Byte(Ring + wire::KeyRingSlotOffset(wire::KeyRingSlots - 1) + 1), 'X');

  const std::vector<uint8_t> tooMany(2 * (wire::KeyRingSlots + 1), 'A');
  // Too many entries, or an offset too near the end of the space, are refused without being sent.
  EXPECT_FALSE(SendKeys(Ring, tooMany.data(), wire::KeyRingSlots + 1, &accepted, &tail, &r));
  EXPECT_EQ(r, Result::BadRequest) << "more than a ring's worth is never sent";
  EXPECT_FALSE(SendKeys(wire::SpaceSize - 4, three, 1, &accepted, &tail, &r));
  EXPECT_EQ(r, Result::BadRequest);
  ASSERT_TRUE(SendKeys(Ring, three, 1, &accepted, &tail, &r)) << "the link stays usable";
}

// 0xFFFF+2 crosses the end of the space, and 0x10000 starts past it. A zero size or null data is
// refused as well. 0xFFFF+1, the last byte, is accepted afterwards.
TEST_P(LinkPromises, RefusesRequestsOutsideTheSpaceAndStaysUsable) {
  Result r;
  ASSERT_TRUE(Open(&r));
  uint8_t bytes[2] = {};
  struct Case {
    uint32_t offset, size;
    void* data;
  } cases[] = {{0xFFFF, 2, bytes},
               {0x10000, 1, bytes},
               {exchange::GaugeId.offset, 0, bytes},
               {exchange::GaugeId.offset, 1, nullptr}};
  for (const Case& c : cases) {
    EXPECT_FALSE(QueueRead(c.offset, c.size, c.data, &r)) << c.offset << "+" << c.size;
    EXPECT_EQ(r, Result::BadRequest);
    EXPECT_FALSE(QueueWrite(c.offset, c.size, c.data, &r));
    EXPECT_EQ(r, Result::BadRequest);
  }
  EXPECT_FALSE(ProcessLink(&r));
  EXPECT_EQ(r, Result::QueueEmpty) << "refused requests were not queued";
  ASSERT_TRUE(QueueRead(0xFFFF, 1, bytes, &r));
  EXPECT_TRUE(ProcessLink(&r));
}

TEST_P(LinkPromises, RefusesARequestThatDoesNotFitAndKeepsTheOthers) {
  Result r;
  ASSERT_TRUE(Open(&r));
  std::vector<uint8_t> block(1000, 0xAB);
  uint32_t queued = 0;
  while (QueueWrite(queued % 60 * 1000, 1000, block.data(), &r)) ++queued;
  EXPECT_EQ(r, Result::BufferFull);
  ASSERT_GT(queued, 0u);
  uint8_t tail = 0;
  if (GetParam() == Variant::InSim) {
    // Frame and reply share the gauge's buffer, so a read needs room too.
    EXPECT_FALSE(QueueRead(0, 1000, block.data(), &r));
    EXPECT_EQ(r, Result::BufferFull);
  }
  ASSERT_TRUE(ProcessLink(&r)) << ResultText(r);
  // The last write queued before the refusal reached the server, so refusing one request dropped
  // none of the others.
  EXPECT_EQ(server.Byte((queued - 1) % 60 * 1000 + 999), 0xAB);
  // After the exchange the buffer is free again.
  ASSERT_TRUE(QueueRead(0, 1, &tail, &r));
  EXPECT_TRUE(ProcessLink(&r));
}

// Each read entry of the publish gets a distinct value 1, 2, 3…, so a mixed-up order shows in got.
// Each write is checked at its last byte.
TEST_P(LinkPromises, CarriesAFullPublishOfEitherLayoutInOneExchange) {
  Result r;
  ASSERT_TRUE(Open(&r));
  for (bool boeing : {true, false}) {
    SCOPED_TRACE(boeing ? "Boeing" : "Airbus");
    auto publish = exchange::testing::FullPublish(boeing);
    // Key flags the displays left set, each a different value to see order.
    std::vector<uint8_t> expected;
    for (const auto& p : publish)
      if (!p.write) {
        expected.push_back(uint8_t(expected.size() + 1));
        server.space.Write(p.offset, {&expected.back(), 1});
      }
    std::vector<uint8_t> text(64, 'W');
    std::vector<uint8_t> got(expected.size(), 0);
    size_t nextRead = 0;
    for (const auto& p : publish) {
      bool queued =
          p.write ? QueueWrite(p.offset, p.size, text.data(), &r) : QueueRead(p.offset, 1, &got[nextRead++], &r);
      ASSERT_TRUE(queued) << "offset " << p.offset << ": " << ResultText(r);
    }
    ASSERT_TRUE(ProcessLink(&r)) << ResultText(r);
    EXPECT_EQ(got, expected);
    for (const auto& p : publish) {
      if (p.write) {
        EXPECT_EQ(server.Byte(p.offset + p.size - 1), 'W') << p.offset;
      }
    }
  }
}

TEST_P(LinkPromises, ReportsALostServerAndReconnectsWhenItIsBack) {
  Result r;
  ASSERT_TRUE(Open(&r));
  uint8_t flag = 0x77;
  const std::string address = server.Address().ToString();
  // In-sim loses the server by unregistering it, and the network variant by stopping it.
  if (GetParam() == Variant::InSim)
    offsets::ServeInProcess(nullptr);
  else
    server.server().Stop();
  ASSERT_TRUE(QueueRead(exchange::boeing::InitRefFlag, 1, &flag, &r));
  EXPECT_FALSE(ProcessLink(&r));
  EXPECT_EQ(flag, 0x77) << "a failed exchange fills nothing";
  CloseLink();
  EXPECT_FALSE(Open(&r));
  // After the loss, reopening reports NoServer in-sim and ConnectRefused over the network.
  EXPECT_EQ(r, GetParam() == Variant::InSim ? Result::NoServer : Result::ConnectRefused);

  if (GetParam() == Variant::InSim)
    offsets::ServeInProcess(&server.space);
  else
    ASSERT_TRUE(server.server().Start(nullptr));
  // The same address as before: the link finds the server where it was.
  EXPECT_EQ(server.Address().ToString(), address);
  server.space.Write(exchange::boeing::InitRefFlag, std::array<uint8_t, 1>{1});
  ASSERT_TRUE(Open(&r)) << ResultText(r);
  ASSERT_TRUE(QueueRead(exchange::boeing::InitRefFlag, 1, &flag, &r));
  ASSERT_TRUE(ProcessLink(&r));
  EXPECT_EQ(flag, 1);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, LinkPromises, ::testing::Values(Variant::InSim, Variant::Network), Name);

// A 16-byte buffer is refused as BufferFull, and a null buffer is refused as well.
TEST(InSimLink, RefusesABufferTooSmallForAnyExchange) {
  RunningServer server;
  uint8_t tiny[16];
  Result r;
  EXPECT_FALSE(OpenLinkInSim(0, &r, tiny, sizeof tiny));
  EXPECT_EQ(r, Result::BufferFull);
  EXPECT_FALSE(OpenLinkInSim(0, &r, nullptr, 1500));
}

// A server that takes the connection (or also the handshake) and then
// never answers: the link must give up on its own.
class SilentServer {
 public:
  // Binds loopback port 0 and reads back the port the system assigned. With welcome, the thread
  // accepts, reads 8 bytes, and answers one Welcome frame (a header plus SpaceSize as the 4-byte
  // payload), then falls silent. Without it, connections still complete through the listen backlog
  // but nothing is ever read.
  explicit SilentServer(bool welcome) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 4);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    if (welcome)
      thread_ = std::thread([this] {
        client_ = accept(fd_, nullptr, nullptr);
        uint8_t hello[8];
        recv(client_, hello, sizeof hello, MSG_WAITALL);
        uint8_t reply[12];
        wire::WriteHeader(reply, wire::FrameType::Welcome, 4);
        wire::WriteU32(reply + 8, wire::SpaceSize);
        send(client_, reply, sizeof reply, 0);
      });
  }
  // Joins the welcome thread before closing the sockets it uses.
  ~SilentServer() {
    if (thread_.joinable()) thread_.join();
    if (client_ >= 0) close(client_);
    close(fd_);
  }
  uint16_t port = 0;

 private:
  int fd_ = -1;
  int client_ = -1;
  std::thread thread_;
};

// The connect succeeds through the backlog, so the 200 ms wait that fails is the handshake's,
// giving Timeout rather than a connect error.
TEST(NetworkLink, GivesUpOnAServerThatNeverAnswersTheHandshake) {
  SilentServer silent(false);
  Link link;
  Result r;
  EXPECT_FALSE(link.OpenNetwork({"127.0.0.1", silent.port}, &r,
                                {std::chrono::milliseconds(200), std::chrono::milliseconds(200)}));
  EXPECT_EQ(r, Result::Timeout);
}

// The first exchange times out and fills nothing. The transport then drops its connection, so the
// next exchange is LinkLost without waiting.
TEST(NetworkLink, GivesUpOnAnExchangeThatIsNeverAnsweredAndCallsTheLinkLost) {
  SilentServer silent(true);
  Link link;
  Result r;
  ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", silent.port}, &r,
                               {std::chrono::milliseconds(500), std::chrono::milliseconds(200)}))
      << ResultText(r);
  uint8_t byte = 0x55;
  ASSERT_TRUE(link.QueueRead(exchange::GaugeId.offset, 1, &byte, &r));
  EXPECT_FALSE(link.Process(&r));
  EXPECT_EQ(r, Result::Timeout);
  EXPECT_EQ(byte, 0x55);
  ASSERT_TRUE(link.QueueRead(exchange::GaugeId.offset, 1, &byte, &r));
  EXPECT_FALSE(link.Process(&r));
  EXPECT_EQ(r, Result::LinkLost);
}

// Connecting to a port with no listener is reported as ConnectRefused, not as a generic failure.
TEST(NetworkLink, SaysWhenNothingListens) {
  const offsets::testing::PortReservation nothingListens;
  ASSERT_NE(nothingListens.Port(), 0);
  Link link;
  Result r;
  EXPECT_FALSE(link.OpenNetwork({"127.0.0.1", nothingListens.Port()}, &r));
  EXPECT_EQ(r, Result::ConnectRefused);
}

}  // namespace
}  // namespace fsuipc
