// Bad input, sent as an attacker would, costs only the connection that sent
// it: a client connected beforehand goes on being served.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/testing/waituntil.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/rawclient.h"
#include "sim/offsets/tests/runningserver.h"

namespace offsets::testing {
namespace {

using std::chrono::milliseconds;

// Lays out an exchange payload: a 16-bit request count, then for each request a 16-bit offset, a
// 16-bit size word and any data bytes. The default count of -1 writes the real number of requests.
// A count of 0 or more is written as given, so a payload can claim more requests than it holds.
// For example, {{0x5000, 5, {}}} gives 2 + 4 = 6 bytes with count 1.
std::vector<uint8_t> ExchangePayload(std::vector<std::tuple<uint16_t, uint16_t, std::vector<uint8_t>>> requests,
                                     int count = -1) {
  std::vector<uint8_t> p(2);
  wire::WriteU16(p.data(), uint16_t(count < 0 ? requests.size() : count));
  for (auto& [offset, word, data] : requests) {
    uint8_t h[4];
    wire::WriteU16(h, offset);
    wire::WriteU16(h + 2, word);
    p.insert(p.end(), h, h + 4);
    p.insert(p.end(), data.begin(), data.end());
  }
  return p;
}

std::vector<uint8_t> ExchangeFrame(std::vector<std::tuple<uint16_t, uint16_t, std::vector<uint8_t>>> requests,
                                   int count = -1) {
  // Wraps the payload in a frame header of type Exchange, so the whole frame can be sent as it is.
  return RawClient::Frame(wire::FrameType::Exchange, ExchangePayload(std::move(requests), count));
}

// Takes its first argument by value, so it can append to it and return it. The tests use it to put
// several frames into a single send.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The counters a watcher reads (bench_display_idle_cpu tells a display's
// polls from them) count what was served: each applied exchange once and the
// bytes its reads returned; writes read nothing, and a refused frame counts
// nowhere.
TEST(OffsetSpace, CountsAppliedExchangesAndTheBytesTheyRead) {
  // A fresh space, so both counters start at zero and the running totals below can be compared
  // with them exactly.
  OffsetSpace space;
  uint8_t reply[4096];
  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
    bool refused;
    uint64_t readBytes;
  } cases[] = {
      // Plain numbers of the space, as the parser sees them.
      {"two reads", ExchangePayload({{0x5000, 5, {}}, {0x6000, 300, {}}}), false, 305},
      {"a write, then a read", ExchangePayload({{0x6000, wire::WriteBit | 3, {1, 2, 3}}, {0x6000, 3, {}}}), false, 3},
      {"writes only", ExchangePayload({{0x6000, wire::WriteBit | 2, {9, 9}}}), false, 0},
      {"a read past the space", ExchangePayload({{0xFFFF, 2, {}}}), true, 0},
      {"more requests counted than sent", ExchangePayload({{0x5000, 1, {}}}, 2), true, 0},
  };
  // Totals add up case by case. A refused case must leave both counters where the previous case
  // left them.
  uint64_t exchanges = 0;
  uint64_t bytes = 0;
  for (const Case& c : cases) {
    // 4096 bytes is more than any case reads: the largest is the 305 bytes of the first row.
    const Answer answer = space.Exchange(c.payload, reply, sizeof reply);
    EXPECT_EQ(answer.refused, c.refused) << c.what;
    // The "a write, then a read" row counts as one exchange even though it holds two requests. Its
    // bytes are 3, from the read only.
    exchanges += c.refused ? 0 : 1;
    bytes += c.readBytes;
    EXPECT_EQ(space.ExchangeCount(), exchanges) << c.what;
    EXPECT_EQ(space.ReadByteCount(), bytes) << c.what;
  }
}

class HostileInput : public ::testing::Test {
 protected:
  static ServerOptions Options() {
    ServerOptions o;
    // A short frame deadline lets the truncated-frame and trickling tests finish well inside
    // RawClient's 5 s socket timeout.
    o.frameTimeout = milliseconds(400);
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(server.started) << server.startError;
    fsuipc::Result r;
    // The bystander connects before any attacker. Later tests count it as the one connection that
    // should remain.
    ASSERT_TRUE(bystander.OpenNetwork(server.Address(), &r)) << fsuipc::ResultText(r);
  }
  // The bystander's round trip still works and sees the space as it was.
  void ExpectBystanderServed() {
    // Starts at 0, so a read that left it untouched cannot pass the 0x42 check.
    uint8_t marker = 0;
    fsuipc::Result r;
    ASSERT_TRUE(bystander.QueueRead(0x6000, 1, &marker, &r));
    ASSERT_TRUE(bystander.Process(&r)) << fsuipc::ResultText(r);
    EXPECT_EQ(marker, 0x42);
  }
  RunningServer server{Options()};
  fsuipc::Link bystander;
};

// Every row gets a fresh attacker connection and must end the same way: an Error frame whose first
// payload byte is the expected code, the connection closed by the server, a log line naming that
// connection, and the bystander still served.
TEST_F(HostileInput, BadFramesGetAnErrorAndLoseOnlyTheirConnection) {
  // The marker the bystander checks. It also shows that the write of 9s at 0x6000 in the "after a
  // good write" row was not applied once its exchange was refused.
  server.space.Write(0x6000, std::vector<uint8_t>{0x42});
  std::vector<uint8_t> huge(wire::HeaderSize);
  // A header alone, claiming a payload of 0xFFFFFFF0 bytes, with no payload sent. The BadFrame
  // reply must therefore come from the header by itself.
  wire::WriteHeader(huge.data(), wire::FrameType::Exchange, 0xFFFFFFF0);
  std::vector<uint8_t> wrongVersion = RawClient::Hello();
  // Changes one byte of an otherwise valid Hello. The row expects VersionMismatch, so that byte is
  // what the server checks the version against.
  wrongVersion[2] = 9;
  // OR-ing WriteBit into the size word turns a read of 4 bytes into a write of 4, which must be
  // followed by 4 data bytes.
  const uint16_t write4 = wire::WriteBit | 4;
  struct Case {
    const char* name;
    bool handshakeFirst;
    std::vector<uint8_t> bytes;
    wire::ErrorCode code;
  } cases[] = {
      {"garbage handshake", false, {'G', 'E', 'T', ' ', '/', '\r', '\n'}, wire::ErrorCode::BadFrame},
      {"wrong version", false, wrongVersion, wire::ErrorCode::VersionMismatch},
      {"exchange before the handshake", false, ExchangeFrame({{0x6000, 1, {}}}), wire::ErrorCode::NotExpected},
      {"second hello", true, RawClient::Hello(), wire::ErrorCode::NotExpected},
      {"welcome from a client", true, RawClient::Frame(wire::FrameType::Welcome, {0, 0, 1, 0}),
       wire::ErrorCode::NotExpected},
      {"huge length", true, huge, wire::ErrorCode::BadFrame},
      {"offset 0xFFFF size 2 after a good write", true,
       ExchangeFrame({{0x6000, write4, {9, 9, 9, 9}}, {0xFFFF, 2, {}}}), wire::ErrorCode::BadRequest},
      {"zero-length request", true, ExchangeFrame({{0x6000, 0, {}}}), wire::ErrorCode::BadRequest},
      {"zero requests", true, ExchangeFrame({}), wire::ErrorCode::BadRequest},
      {"count beyond the requests", true, ExchangeFrame({{0x6000, 1, {}}}, 3), wire::ErrorCode::BadRequest},
      {"write data short", true, RawClient::Frame(wire::FrameType::Exchange, {1, 0, 0, 0x60, 4, 0x80, 1}),
       wire::ErrorCode::BadRequest},
      {"key before the handshake", false, RawClient::Frame(wire::FrameType::Key, {0, 0x70, 1, 0, 5, 'A'}),
       wire::ErrorCode::NotExpected},
      {"key count beyond its entries", true, RawClient::Frame(wire::FrameType::Key, {0, 0x70, 2, 0, 5, 'A'}),
       wire::ErrorCode::BadRequest},
      {"key ring past the space", true, RawClient::Frame(wire::FrameType::Key, {0xF0, 0xFF, 1, 0, 5, 'A'}),
       wire::ErrorCode::BadRequest},
      {"key reply from a client", true, RawClient::Frame(wire::FrameType::KeyReply, {1, 0, 1, 0}),
       wire::ErrorCode::NotExpected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient attacker(server.Address().port);
    ASSERT_TRUE(attacker.connected);
    // Rows marked handshakeFirst test frames that are only wrong after a Welcome. The others test
    // what the server accepts before one.
    if (c.handshakeFirst) {
      ASSERT_TRUE(attacker.Handshake());
    }
    ASSERT_TRUE(attacker.Send(c.bytes));
    auto reply = attacker.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, wire::FrameType::Error);
    ASSERT_FALSE(reply->payload.empty());
    EXPECT_EQ(wire::ErrorCode(reply->payload[0]), c.code);
    EXPECT_TRUE(attacker.ClosedByServer());
    // The attacker's local port picks out this connection's log line from those of earlier rows.
    EXPECT_TRUE(server.LogHas("rejected a frame from 127.0.0.1:" + std::to_string(attacker.localPort)));
    ExpectBystanderServed();
  }
}

TEST_F(HostileInput, AClientThatVanishesMidFrameCostsOnlyItsConnection) {
  server.space.Write(0x6000, std::vector<uint8_t>{0x42});
  // A single write request whose frame is well over 11 bytes long, so the 11 bytes sent below
  // always stop partway through it.
  auto frame = ExchangeFrame({{0x6000, wire::WriteBit | 4, {1, 2, 3, 4}}});
  // Two passes: an orderly close, then a reset through SO_LINGER. The server must handle both.
  for (bool reset : {false, true}) {
    RawClient gone(server.Address().port);
    ASSERT_TRUE(gone.Handshake());
    ASSERT_TRUE(gone.Send({frame.begin(), frame.begin() + 11}));
    // Gives the server time to take in the partial frame before the peer goes away.
    std::this_thread::sleep_for(milliseconds(20));
    reset ? gone.Reset() : gone.Close();
    ExpectBystanderServed();
  }
  // The disconnections are logged by the server's thread.
  common::testing::WaitUntil([&] { return server.server().ConnectionCount() <= 1; }, std::chrono::seconds(1));
  EXPECT_EQ(server.server().ConnectionCount(), 1u);
  EXPECT_TRUE(server.LogHas("disconnected in the middle of a frame"));
}

TEST_F(HostileInput, ATruncatedFrameTimesOut) {
  server.space.Write(0x6000, std::vector<uint8_t>{0x42});
  RawClient stalled(server.Address().port);
  ASSERT_TRUE(stalled.Handshake());
  auto frame = ExchangeFrame({{0x6000, 1, {}}});
  // Holds back the last byte. The server must answer Timeout once its 400 ms frame deadline
  // passes.
  ASSERT_TRUE(stalled.Send({frame.begin(), frame.end() - 1}));
  auto reply = stalled.Receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, wire::FrameType::Error);
  EXPECT_EQ(wire::ErrorCode(reply->payload[0]), wire::ErrorCode::Timeout);
  EXPECT_TRUE(stalled.ClosedByServer());
  ExpectBystanderServed();
}

TEST_F(HostileInput, ASlowlorisClientIsCutOffWhileOthersAreServed) {
  server.space.Write(0x6000, std::vector<uint8_t>{0x42});
  // One byte at a time, each well inside the frame timeout: the deadline is
  // for the whole frame, so trickling cannot keep the connection. The
  // bystander is served between the bytes.
  RawClient slow(server.Address().port);
  auto hello = RawClient::Hello();
  size_t sent = 0;
  bool cutOff = false;
  // Stops at the first failed send. A Hello has at least 8 header bytes, and at 150 ms per byte
  // the 400 ms deadline runs out after about three of them.
  for (; sent < hello.size() && !cutOff; ++sent) {
    cutOff = !slow.Send({hello[sent]});
    ExpectBystanderServed();
    std::this_thread::sleep_for(milliseconds(150));
  }
  EXPECT_LT(sent, hello.size()) << "the handshake must not be let through";
  // The Timeout frame may not reach the client before the close does, so its code is checked only
  // if it was received.
  auto reply = slow.Receive();
  if (reply) {
    EXPECT_EQ(wire::ErrorCode(reply->payload[0]), wire::ErrorCode::Timeout);
  }
  EXPECT_TRUE(slow.ClosedByServer());
  EXPECT_TRUE(server.LogHas("no handshake in time"));
}

TEST_F(HostileInput, PipelinedFramesAreAnsweredInOrder) {
  RawClient client(server.Address().port);
  // Hello, a write of 7 and a read of the same byte, sent together. Replies must come back in that
  // order: the write's reply is empty, and the read must already see 7.
  auto bytes = Concat(Concat(RawClient::Hello(), ExchangeFrame({{0x6000, wire::WriteBit | 1, {7}}})),
                      ExchangeFrame({{0x6000, 1, {}}}));
  ASSERT_TRUE(client.Send(bytes));
  auto welcome = client.Receive();
  auto first = client.Receive();
  auto second = client.Receive();
  ASSERT_TRUE(welcome && first && second);
  EXPECT_EQ(welcome->type, wire::FrameType::Welcome);
  EXPECT_EQ(first->type, wire::FrameType::Reply);
  EXPECT_TRUE(first->payload.empty());
  ASSERT_EQ(second->payload.size(), 1u);
  EXPECT_EQ(second->payload[0], 7);
}

TEST(OffsetServer, RefusesConnectionsBeyondItsLimit) {
  ServerOptions o;
  // Three connections against a limit of 2 (no bystander here). The third is refused before it
  // sends anything, so Receive is called right away.
  o.maxConnections = 2;
  RunningServer server(o);
  RawClient a(server.Address().port), b(server.Address().port);
  ASSERT_TRUE(a.Handshake() && b.Handshake());
  RawClient c(server.Address().port);
  auto reply = c.Receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(wire::ErrorCode(reply->payload[0]), wire::ErrorCode::Busy);
  EXPECT_TRUE(c.ClosedByServer());
  EXPECT_TRUE(server.LogHas("refused 127.0.0.1:" + std::to_string(c.localPort)));
}

TEST(OffsetServer, LogsConnectionsAndSaysWhyItCannotListen) {
  RunningServer first;
  ASSERT_TRUE(first.started);
  EXPECT_TRUE(first.LogHas("listening on 127.0.0.1:" + std::to_string(first.Address().port)));
  {
    RawClient client(first.Address().port);
    ASSERT_TRUE(client.Handshake());
    EXPECT_TRUE(first.LogHas("127.0.0.1:" + std::to_string(client.localPort) + " connected"));
  }
  OffsetSpace space;
  ServerOptions taken;
  taken.port = first.Address().port;
  // Discards this server's log lines. The test checks only the error text that Start returns.
  taken.log = [](const std::string&) {};
  OffsetServer second(space, taken);
  std::string error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(taken.port) + ": Address already in use");
  // The same error string is reused. The second Start must overwrite it with the address failure.
  taken.listenAddress = "not-an-address";
  OffsetServer third(space, taken);
  EXPECT_FALSE(third.Start(&error));
  EXPECT_NE(error.find("not a numeric address"), std::string::npos) << error;
}

}  // namespace
}  // namespace offsets::testing
