// A server locked with a key: clients that prove it are served as before;
// one without it, or with another, is told "the server requires a key".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/linkseal.h"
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
      {"the sim PC's key", fsuipc::Result::Ok, "proved the key; the link is sealed"},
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
    // The key operation travels sealed like an exchange.
    const uint8_t press[] = {0x19, 'A'};
    fsuipc::wire::KeyAnswer answer;
    ASSERT_TRUE(link.SendKeys(0x7000, press, &answer, &r)) << fsuipc::ResultText(r);
    EXPECT_EQ(answer.accepted, 1);
    EXPECT_EQ(server.RingPresses(0x7000), (std::vector<RunningServer::RingPress>{{0x5019, 'A'}}));
  }
  EXPECT_STREQ(fsuipc::ResultText(fsuipc::Result::KeyRequired), "the server requires a key");
  EXPECT_EQ(std::string(fsuipc::ResultText(fsuipc::Result::KeyRejected)).rfind("the server requires a key", 0), 0u);
}

// A client that follows the handshake by hand: its nonce in the Hello, the
// server's back, the session keys of both.
struct HandMadeClient {
  explicit HandMadeClient(uint16_t port) : raw(port) { EXPECT_TRUE(fsuipc::FillNonce(clientNonce)); }

  bool Challenged() {
    if (!raw.Send(RawClient::Frame(wire::FrameType::Hello, clientNonce))) return false;
    auto challenge = raw.Receive();
    if (!challenge || challenge->type != wire::FrameType::Challenge) return false;
    serverNonce = challenge->payload;
    return serverNonce.size() == fsuipc::NonceSize;
  }
  std::vector<uint8_t> SealedProof(const char* key) {
    const fsuipc::Proof proof = fsuipc::KeyProof(key, serverNonce, clientNonce);
    return Seal(key, RawClient::Frame(wire::FrameType::Proof, {proof.begin(), proof.end()}));
  }
  std::vector<uint8_t> Seal(const char* key, const std::vector<uint8_t>& frame) {
    fsuipc::SealedChannel channel(*fsuipc::DeriveSessionKeys(key, serverNonce, clientNonce),
                                  fsuipc::SealedChannel::Side::Client);
    std::vector<uint8_t> sealed(frame.size() + fsuipc::SealOverhead);
    sealed.resize(channel.Seal(frame, sealed.data(), sealed.size()));
    return sealed;
  }

  RawClient raw;
  std::vector<uint8_t> clientNonce = std::vector<uint8_t>(fsuipc::NonceSize);
  std::vector<uint8_t> serverNonce;
};

TEST(LockedLink, AnythingButTheSealedProofIsRefusedWithTheReason) {
  RunningServer server(Locked());
  ASSERT_TRUE(server.started) << server.startError;
  // What one connection proved is worth nothing on the next.
  HandMadeClient first(server.server().Port());
  ASSERT_TRUE(first.Challenged());
  const std::vector<uint8_t> firstProof = first.SealedProof("the sim PC's key");
  const fsuipc::Proof clearProof = fsuipc::KeyProof("the sim PC's key", first.serverNonce, first.clientNonce);

  const std::vector<uint8_t> exchange = {1, 0, 0x00, 0x60, 1, 0};  // read 1 byte at 0x6000
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>(HandMadeClient&)> afterHello;
    const char* why;
  } cases[] = {
      {"an exchange instead of the proof",
       [&](HandMadeClient&) { return RawClient::Frame(wire::FrameType::Exchange, exchange); },
       "the server requires a key"},
      {"the proof in clear",
       [&](HandMadeClient&) {
         return RawClient::Frame(wire::FrameType::Proof, {clearProof.begin(), clearProof.end()});
       },
       "the server requires a key"},
      {"another connection's proof", [&](HandMadeClient&) { return firstProof; },
       "the server requires a key (not this one)"},
      {"a proof sealed under another key", [](HandMadeClient& c) { return c.SealedProof("the sim PC's kez"); },
       "the server requires a key (not this one)"},
      {"a sealed exchange instead of the proof",
       [&](HandMadeClient& c) {
         return c.Seal("the sim PC's key", RawClient::Frame(wire::FrameType::Exchange, exchange));
       },
       "the server requires a key (not this one)"},
      {"a short proof",
       [](HandMadeClient& c) {
         return c.Seal("the sim PC's key", RawClient::Frame(wire::FrameType::Proof, std::vector<uint8_t>(31, 0)));
       },
       "the server requires a key (not this one)"},
      {"a second Hello", [](HandMadeClient&) { return RawClient::Hello(); }, "the server requires a key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandMadeClient client(server.server().Port());
    ASSERT_TRUE(client.Challenged());
    EXPECT_NE(client.serverNonce, first.serverNonce);
    ASSERT_TRUE(client.raw.Send(c.afterHello(client)));
    auto refusal = client.raw.Receive();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->type, wire::FrameType::Error);
    ASSERT_FALSE(refusal->payload.empty());
    EXPECT_EQ(wire::ErrorCode(refusal->payload[0]), wire::ErrorCode::KeyRequired);
    EXPECT_EQ(std::string(refusal->payload.begin() + 1, refusal->payload.end()), c.why);
    EXPECT_TRUE(client.raw.ClosedByServer());
  }
  // A Hello without a nonce gets the challenge, but nothing can follow it.
  RawClient keyless(server.server().Port());
  ASSERT_TRUE(keyless.Send(RawClient::Hello()));
  auto challenge = keyless.Receive();
  ASSERT_TRUE(challenge && challenge->type == wire::FrameType::Challenge);
  ASSERT_TRUE(keyless.Send(first.SealedProof("the sim PC's key")));
  auto refusal = keyless.Receive();
  ASSERT_TRUE(refusal && refusal->type == wire::FrameType::Error);

  // The first connection still proves the key with its own nonces, and is
  // welcomed under the seal.
  ASSERT_TRUE(first.raw.Send(firstProof));
  auto welcome = first.raw.Receive();
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->type, wire::FrameType::Sealed);
  EXPECT_TRUE(server.LogHas("proved the key; the link is sealed"));
}

// Loopback without a key works as it always did. A client holding a key
// talks only to a server that proves it holds it too: one in the middle
// could otherwise welcome it in clear and show it any screen.
TEST(LockedLink, AServerWithoutAKeyServesClientsWithoutOne) {
  RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  struct Case {
    const char* key;
    fsuipc::Result result;
  } cases[] = {{"", fsuipc::Result::Ok}, {"a key the server does not ask for", fsuipc::Result::ServerUnlocked}};
  for (const Case& c : cases) {
    fsuipc::Link link;
    fsuipc::Result r = fsuipc::Result::Ok;
    EXPECT_EQ(link.OpenNetwork(server.Address(), &r, {}, c.key), c.result == fsuipc::Result::Ok);
    EXPECT_EQ(r, c.result) << fsuipc::ResultText(r);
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
