// A man in the middle between a client holding the key and a locked
// kestrane-sim. It flips a byte of a sealed frame, replays an earlier one,
// drops one, forges a key write from a captured write, and injects a key
// write in clear. Each is refused or comes to nothing: no offset changes,
// the server logs it once and drops the connection, and the client is
// served again once it reconnects. The server's lines for each attack are
// printed.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "common/testing/waituntil.h"
#include "faults/linkrelay.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkseal.h"

namespace faults {
namespace {

namespace wire = fsuipc::wire;
using common::testing::ChildProcess;
using std::chrono::milliseconds;

constexpr char Key[] = "a key for the sim PC and its displays";
// An offset no gauge uses, that the client sets; and a key flag it never
// writes, which every forged frame aims at.
constexpr uint16_t Setting = 0x6000;
constexpr uint8_t SettingValue = 0x11;
constexpr uint16_t KeyFlag = exchange::boeing::LegsFlag;

// The client's frames on a connection: the Hello, its sealed proof, the
// write of the setting, then the exchange each attack falls on.
constexpr size_t SettingWrite = 2;
constexpr size_t Attacked = 3;

// Where, in a sealed write of one byte, the offset and the byte lie: the
// sealed header, the inner header, the request count.
constexpr size_t SealedOffsetAt = 2 * wire::HeaderSize + wire::CountSize;
constexpr size_t SealedDataAt = SealedOffsetAt + wire::RequestHeaderSize;

Bytes ClearKeyWrite() {
  Bytes frame(wire::HeaderSize + wire::CountSize + wire::RequestHeaderSize + 1);
  wire::WriteHeader(frame.data(), wire::FrameType::Exchange, uint32_t(frame.size() - wire::HeaderSize));
  wire::WriteU16(frame.data() + wire::HeaderSize, 1);
  wire::WriteU16(frame.data() + wire::HeaderSize + 2, KeyFlag);
  wire::WriteU16(frame.data() + wire::HeaderSize + 4, uint16_t(wire::WriteBit | 1));
  frame.back() = 1;
  return frame;
}

struct AttackCase {
  const char* name;
  // What reaches the server in place of the attacked frame.
  Frames (*instead)(const Bytes& frame, const Frames& earlier);
  // What the server logs of it.
  const char* logged;
};

const AttackCase Attacks[] = {
    {"(a) one byte of a sealed frame flipped",
     [](const Bytes& frame, const Frames&) {
       Bytes altered = frame;
       altered[wire::HeaderSize + 3] ^= 0x01;
       return Frames{altered};
     },
     "a frame failed its seal (altered, replayed, reordered or injected)"},
    {"(b) the captured setting write replayed",
     [](const Bytes&, const Frames& earlier) { return Frames{earlier[SettingWrite]}; },
     "a frame failed its seal (altered, replayed, reordered or injected)"},
    {"(c) a frame dropped", [](const Bytes&, const Frames&) { return Frames{}; }, "disconnected"},
    {"(d) a key write forged from the captured setting write",
     [](const Bytes&, const Frames& earlier) {
       // The write's clear bytes are known, so its cipher bits are turned
       // into those of a key press: the offset and the byte.
       Bytes forged = earlier[SettingWrite];
       forged[SealedOffsetAt] ^= uint8_t(Setting ^ KeyFlag);
       forged[SealedOffsetAt + 1] ^= uint8_t((Setting ^ KeyFlag) >> 8);
       forged[SealedDataAt] ^= uint8_t(SettingValue ^ 1);
       return Frames{forged};
     },
     "a frame failed its seal (altered, replayed, reordered or injected)"},
    {"(d) a key write injected in clear before the frame",
     [](const Bytes& frame, const Frames&) {
       return Frames{ClearKeyWrite(), frame};
     },
     "an unsealed frame on a sealed link"},
};

class ManInTheMiddle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Verbose: the server's lines about each connection are the record of
    // what it made of each attack.
    const std::string keyFile = files_.Write("link.key", std::string(Key) + "\n");
    sim_ = std::make_unique<ChildProcess>(
        "kestrane-sim",
        std::vector<std::string>{"--root", common::testing::BuildPath("simroot").string(), "--port", "0", "--key-file",
                                 keyFile, "--verbose"},
        common::testing::ChildOptions{.home = files_.Path()});
    ASSERT_TRUE(sim_->Started());
    port_ = sim_->WaitForPort();
    ASSERT_NE(port_, 0) << sim_->Output();
    fsuipc::Result r;
    ASSERT_TRUE(observer_.OpenNetwork({"127.0.0.1", port_}, &r, {}, Key)) << fsuipc::ResultText(r);
  }

  // The two offsets as they are now, read past the relay.
  std::pair<uint8_t, uint8_t> SettingAndKeyFlag() {
    uint8_t setting = 0, flag = 0;
    fsuipc::Result r;
    EXPECT_TRUE(observer_.QueueRead(Setting, 1, &setting, &r) && observer_.QueueRead(KeyFlag, 1, &flag, &r) &&
                observer_.Process(&r))
        << fsuipc::ResultText(r);
    return {setting, flag};
  }

  // The server's lines about the relay's connection of that port.
  std::string LinesAbout(uint16_t port) {
    std::istringstream output(sim_->Output());
    std::string lines;
    const std::string peer = "127.0.0.1:" + std::to_string(port);
    for (std::string line; std::getline(output, line);) {
      const size_t at = line.find(peer);
      if (at != std::string::npos && !std::isdigit(static_cast<unsigned char>(line[at + peer.size()])))
        lines += "    " + line + "\n";
    }
    return lines;
  }

  common::testing::TempFolder files_;
  std::unique_ptr<ChildProcess> sim_;
  uint16_t port_ = 0;
  fsuipc::Link observer_;
};

bool WriteByte(fsuipc::Link& link, uint16_t offset, uint8_t value, fsuipc::Result* r) {
  return link.QueueWrite(offset, 1, &value, r) && link.Process(r);
}

TEST_F(ManInTheMiddle, EveryAttackIsRefusedAndTheClientComesBack) {
  for (const AttackCase& attack : Attacks) {
    SCOPED_TRACE(attack.name);
    LinkRelay relay(port_, [&](int connection, size_t index, const Bytes& frame, const Frames& earlier) {
      // Only the first connection is attacked; the client's next one is left alone.
      if (connection != 0 || index != Attacked) return Frames{frame};
      return attack.instead(frame, earlier);
    });
    ASSERT_NE(relay.Port(), 0);
    fsuipc::Link client;
    fsuipc::Result r;
    const fsuipc::NetworkTimeouts timeouts{milliseconds(1000), milliseconds(500)};
    ASSERT_TRUE(client.OpenNetwork({"127.0.0.1", relay.Port()}, &r, timeouts, Key)) << fsuipc::ResultText(r);
    const uint16_t attackedPort = relay.UpstreamPort();
    ASSERT_TRUE(WriteByte(client, Setting, SettingValue, &r)) << fsuipc::ResultText(r);
    ASSERT_TRUE(WriteByte(observer_, KeyFlag, 0, &r));

    uint8_t flag = 0xFF;
    ASSERT_TRUE(client.QueueRead(KeyFlag, 1, &flag, &r));
    EXPECT_FALSE(client.Process(&r)) << "the attacked exchange was answered";
    const fsuipc::Result attacked = r;
    EXPECT_EQ(flag, 0xFF) << "a reply reached the client's reads";
    EXPECT_EQ(SettingAndKeyFlag(), std::make_pair(SettingValue, uint8_t(0)));
    EXPECT_TRUE(common::testing::WaitUntil(
        [&] { return LinesAbout(attackedPort).find(attack.logged) != std::string::npos; }, std::chrono::seconds(3)))
        << LinesAbout(attackedPort);
    const std::string refusals = LinesAbout(attackedPort);
    size_t rejected = 0;
    for (size_t at = refusals.find("rejected a frame"); at != std::string::npos;
         at = refusals.find("rejected a frame", at + 1))
      ++rejected;
    EXPECT_LE(rejected, 1u) << "logged more than once:\n" << refusals;

    // The client, closed and opened again as a display does after a lost
    // link, is served.
    client.Close();
    ASSERT_TRUE(client.OpenNetwork({"127.0.0.1", relay.Port()}, &r, timeouts, Key)) << fsuipc::ResultText(r);
    ASSERT_TRUE(WriteByte(client, Setting, 0x22, &r)) << fsuipc::ResultText(r);
    EXPECT_EQ(SettingAndKeyFlag(), std::make_pair(uint8_t(0x22), uint8_t(0)));
    std::printf("%s: the client saw \"%s\"; the server logged:\n%s", attack.name, fsuipc::ResultText(attacked),
                LinesAbout(attackedPort).c_str());
  }
}

}  // namespace
}  // namespace faults
