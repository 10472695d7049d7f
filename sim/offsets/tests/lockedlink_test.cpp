// A server locked with a key: clients that prove it are served as before;
// one without it, or with another, is told "the server requires a key".
#include <gtest/gtest.h>

#include <string>

#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkkey.h"
#include "sim/offsets/tests/rawclient.h"
#include "sim/offsets/tests/runningserver.h"

namespace offsets::testing {
namespace {

ServerOptions Locked(const char* listenAddress = "127.0.0.1") {
  ServerOptions o;
  o.listenAddress = listenAddress;
  o.key = "the sim PC's key";
  o.frameTimeout = std::chrono::milliseconds(1000);
  return o;
}

// Another loopback address, as a display on another computer would reach
// the server through --listen, but still on this machine.
TEST(LockedLink, OnlyAClientWithTheKeyIsServed) {
  RunningServer server(Locked("127.0.0.2"));
  ASSERT_TRUE(server.started) << server.startError;
  server.space.Write(0x6000, std::vector<uint8_t>{0x42});
  EXPECT_TRUE(server.LogHas("listening on 127.0.0.2:" + std::to_string(server.server().Port()) +
                            ", clients must prove the key"));
  struct Case {
    const char* key;
    fsuipc::Result result;
    const char* logged;
  } cases[] = {
      {"the sim PC's key", fsuipc::Result::Ok, "proved the key"},
      {"", fsuipc::Result::KeyRequired, ""},
      {"the sim PC's kez", fsuipc::Result::KeyRejected, "the server requires a key (not this one)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fsuipc::Link link;
    fsuipc::Result r = fsuipc::Result::Ok;
    EXPECT_EQ(link.OpenNetwork(server.Address(), &r, {}, c.key), c.result == fsuipc::Result::Ok);
    EXPECT_EQ(r, c.result) << fsuipc::ResultText(r);
    if (c.logged[0] != '\0') {
      EXPECT_TRUE(server.LogHas(c.logged));
    }
    if (c.result != fsuipc::Result::Ok) continue;
    uint8_t marker = 0;
    ASSERT_TRUE(link.QueueRead(0x6000, 1, &marker, &r));
    ASSERT_TRUE(link.Process(&r)) << fsuipc::ResultText(r);
    EXPECT_EQ(marker, 0x42);
  }
  EXPECT_STREQ(fsuipc::ResultText(fsuipc::Result::KeyRequired), "the server requires a key");
  EXPECT_EQ(std::string(fsuipc::ResultText(fsuipc::Result::KeyRejected)).rfind("the server requires a key", 0), 0u);
}

TEST(LockedLink, AnythingButTheProofIsRefusedWithTheReason) {
  RunningServer server(Locked());
  ASSERT_TRUE(server.started) << server.startError;
  // A nonce seen on another connection proves nothing here.
  RawClient first(server.server().Port());
  ASSERT_TRUE(first.Send(RawClient::Hello()));
  auto firstChallenge = first.Receive();
  ASSERT_TRUE(firstChallenge && firstChallenge->type == wire::FrameType::Challenge);
  ASSERT_EQ(firstChallenge->payload.size(), fsuipc::NonceSize);
  const fsuipc::Digest replayed = fsuipc::KeyProof("the sim PC's key", firstChallenge->payload);

  const std::vector<uint8_t> exchange = {1, 0, 0x00, 0x60, 1, 0};  // read 1 byte at 0x6000
  struct Case {
    const char* name;
    std::vector<uint8_t> afterHello;
  } cases[] = {
      {"an exchange instead of the proof", RawClient::Frame(wire::FrameType::Exchange, exchange)},
      {"another connection's proof", RawClient::Frame(wire::FrameType::Proof, {replayed.begin(), replayed.end()})},
      {"a short proof", RawClient::Frame(wire::FrameType::Proof, std::vector<uint8_t>(31, 0))},
      {"a second Hello", RawClient::Hello()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(server.server().Port());
    ASSERT_TRUE(client.Send(RawClient::Hello()));
    auto challenge = client.Receive();
    ASSERT_TRUE(challenge && challenge->type == wire::FrameType::Challenge);
    EXPECT_NE(challenge->payload, firstChallenge->payload);
    ASSERT_TRUE(client.Send(c.afterHello));
    auto refusal = client.Receive();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->type, wire::FrameType::Error);
    ASSERT_FALSE(refusal->payload.empty());
    EXPECT_EQ(wire::ErrorCode(refusal->payload[0]), wire::ErrorCode::KeyRequired);
    EXPECT_EQ(std::string(refusal->payload.begin() + 1, refusal->payload.end()).rfind("the server requires a key", 0),
              0u);
    EXPECT_TRUE(client.ClosedByServer());
  }
  // The first connection still proves the key with its own nonce.
  ASSERT_TRUE(first.Send(RawClient::Frame(wire::FrameType::Proof, {replayed.begin(), replayed.end()})));
  auto welcome = first.Receive();
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->type, wire::FrameType::Welcome);
}

// Loopback without a key works as it always did, whether or not the
// client holds a key.
TEST(LockedLink, AServerWithoutAKeyServesEveryClient) {
  RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  for (const char* key : {"", "a key the server does not ask for"}) {
    fsuipc::Link link;
    fsuipc::Result r = fsuipc::Result::Ok;
    EXPECT_TRUE(link.OpenNetwork(server.Address(), &r, {}, key)) << fsuipc::ResultText(r);
  }
  // Start logs the warning, if any, before it returns.
  for (const std::string& line : server.Log()) EXPECT_EQ(line.find("warning"), std::string::npos) << line;
}

TEST(LockedLink, LoopbackIsOnlyThisComputer) {
  struct Case {
    const char* address;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", true},  {"127.0.0.2", true},        {"127.255.255.254", true},
      {"::1", true},        {"::ffff:127.0.0.1", true}, {"0.0.0.0", false},
      {"::", false},        {"192.168.1.20", false},    {"10.0.0.1", false},
      {"128.0.0.1", false}, {"localhost", false},       {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLoopbackAddress(c.address), c.loopback) << c.address;
}

}  // namespace
}  // namespace offsets::testing
