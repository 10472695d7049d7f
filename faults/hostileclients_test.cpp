// Hostile clients against kestrane-sim's offset server while one client
// polls the screen as a display does: frames with lengths at every boundary,
// random bytes, half-sent frames held open, clients that never read their
// replies, then connections up to and past the cap. The display is served
// throughout; its 99th-percentile round trip under attack is printed beside
// the quiet one (a figure, not a limit).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/rawclient.h"

namespace faults {
namespace {

namespace wire = fsuipc::wire;
using common::testing::ChildProcess;
using exchange::Layout;
using offsets::testing::RawClient;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr size_t ServerCap = 512;  // the server's default connection limit
constexpr size_t Flood = ServerCap + 48;

// One client reading what KestraneBoeing reads at every poll.
class Display {
 public:
  bool Open(uint16_t port, std::string* why) {
    fsuipc::Result r;
    if (!link_.OpenNetwork({"127.0.0.1", port}, &r)) *why = fsuipc::ResultText(r);
    return link_.IsOpen();
  }

  // One poll; its round trip goes to `micros` when it succeeds.
  bool Poll(std::vector<double>& micros) {
    exchange::GaugeStatusCopy status;
    exchange::PublishedScreen screen;
    fsuipc::Result r;
    const auto start = Clock::now();
    for (const exchange::ReadList& list :
         {exchange::StatusReadList(status), exchange::ScreenReadList(Layout::Boeing, screen)})
      for (size_t i = 0; i < list.count; ++i)
        link_.QueueRead(list.items[i].offset, list.items[i].size, list.items[i].destination, &r);
    if (!link_.Process(&r)) {
      if (failure.empty()) failure = fsuipc::ResultText(r);
      ++failures;
      return false;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    exchange::FinishScreenRead(Layout::Boeing, screen);
    const bool operational = exchange::StateOf(status, Layout::Boeing) == exchange::GaugeState::Operational;
    const bool shown = operational && !exchange::FieldText(screen.title).empty();
    if (!shown) {
      if (wrongScreens++ == 0) wrongScreen = operational ? "a page without a title" : "the gauge not operational";
    }
    return shown;
  }

  int failures = 0;
  int wrongScreens = 0;
  std::string failure;
  std::string wrongScreen;  // the first

 private:
  fsuipc::Link link_;
};

double Percentile(std::vector<double> values, size_t percent) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

std::vector<uint8_t> Header(wire::FrameType type, uint32_t length) {
  std::vector<uint8_t> h(wire::HeaderSize);
  wire::WriteHeader(h.data(), type, length);
  return h;
}

// `count` requests (the count word says `countWord`, by default the same),
// each `sizeWord` at `offset`; a write gets `dataBytes` of data.
std::vector<uint8_t> Exchange(size_t count, uint16_t offset, uint16_t sizeWord, size_t dataBytes = 0,
                              int countWord = -1) {
  std::vector<uint8_t> payload(wire::CountSize);
  wire::WriteU16(payload.data(), uint16_t(countWord < 0 ? count : size_t(countWord)));
  for (size_t i = 0; i < count; ++i) {
    uint8_t request[wire::RequestHeaderSize];
    wire::WriteU16(request, offset);
    wire::WriteU16(request + 2, sizeWord);
    payload.insert(payload.end(), request, request + sizeof request);
    payload.insert(payload.end(), dataBytes, uint8_t(0));
  }
  return RawClient::Frame(wire::FrameType::Exchange, payload);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

enum class Outcome { Reply, Error, Nothing };

const char* OutcomeName(Outcome o) {
  return o == Outcome::Reply ? "a reply" : o == Outcome::Error ? "an error" : "nothing yet";
}

struct BoundaryCase {
  const char* name;
  bool handshakeFirst;
  std::vector<uint8_t> bytes;
  Outcome expected;
};

std::vector<BoundaryCase> BoundaryCases() {
  const uint32_t top = wire::SpaceSize - 1;
  const uint16_t largest = uint16_t(wire::MaxRequestSize);
  const uint16_t write4 = wire::WriteBit | 4;
  std::vector<uint8_t> fullPayload = Header(wire::FrameType::Exchange, wire::MaxPayload);
  fullPayload.resize(wire::HeaderSize + wire::MaxPayload, 0);
  return {
      {"Hello announcing one byte over the payload limit", false, Header(wire::FrameType::Hello, wire::MaxPayload + 1),
       Outcome::Error},
      {"Hello announcing 4 GB", false, Header(wire::FrameType::Hello, 0xFFFFFFFF), Outcome::Error},
      {"Exchange of length 0", true, Header(wire::FrameType::Exchange, 0), Outcome::Error},
      {"Exchange of length 1", true, RawClient::Frame(wire::FrameType::Exchange, {1}), Outcome::Error},
      {"Exchange at the payload limit, sent whole", true, fullPayload, Outcome::Error},
      {"Exchange one byte over the payload limit", true, Header(wire::FrameType::Exchange, wire::MaxPayload + 1),
       Outcome::Error},
      {"Exchange announcing 4 GB", true, Header(wire::FrameType::Exchange, 0xFFFFFFFF), Outcome::Error},
      {"the last byte of the space", true, Exchange(1, uint16_t(top), 1), Outcome::Reply},
      {"one byte past the space", true, Exchange(1, uint16_t(top), 2), Outcome::Error},
      {"the largest read, ending at the top", true, Exchange(1, uint16_t(wire::SpaceSize - largest), largest),
       Outcome::Reply},
      {"the largest read, one past the top", true, Exchange(1, uint16_t(wire::SpaceSize - largest + 1), largest),
       Outcome::Error},
      {"a read of size 0", true, Exchange(1, exchange::GaugeId.offset, 0), Outcome::Error},
      {"the most requests", true, Exchange(wire::MaxRequestCount, exchange::GaugeId.offset, 1), Outcome::Reply},
      {"one request over the most", true, Exchange(wire::MaxRequestCount + 1, exchange::GaugeId.offset, 1),
       Outcome::Error},
      {"a count above the requests sent", true, Exchange(2, exchange::GaugeId.offset, 1, 0, 3), Outcome::Error},
      {"a write one byte short", true, Exchange(1, 0x6000, write4, 3), Outcome::Error},
      {"a header cut short", true, Cut(Exchange(1, exchange::GaugeId.offset, 4), 5), Outcome::Nothing},
      {"a frame cut after its header", true, Cut(Exchange(1, exchange::GaugeId.offset, 4), wire::HeaderSize),
       Outcome::Nothing},
  };
}

// What a connection got back within its timeout.
Outcome Answer(RawClient& client) {
  const auto frame = client.Receive();
  if (!frame) return Outcome::Nothing;
  return frame->type == wire::FrameType::Error ? Outcome::Error : Outcome::Reply;
}

// Connections up to the cap and past it, kept open: those the server took
// (nothing comes back within the wait) and those it refused as busy.
struct FloodResult {
  std::vector<std::unique_ptr<RawClient>> clients;
  size_t accepted = 0;
  size_t refused = 0;
};

FloodResult FloodPastTheCap(uint16_t port) {
  FloodResult flood;
  for (size_t i = 0; i < Flood; ++i) flood.clients.push_back(std::make_unique<RawClient>(port, 100));
  const auto settled = Clock::now() + milliseconds(1500);
  for (std::unique_ptr<RawClient>& client : flood.clients) {
    const int left = int(std::chrono::duration_cast<milliseconds>(settled - Clock::now()).count());
    if (!client->WaitReadable(std::max(left, 0))) {
      ++flood.accepted;
      continue;
    }
    const auto frame = client->Receive();
    flood.refused += frame && frame->type == wire::FrameType::Error && !frame->payload.empty() &&
                     wire::ErrorCode(frame->payload[0]) == wire::ErrorCode::Busy;
  }
  return flood;
}

// Asks the simulator's console until its offsets line holds `text`.
bool ServerSays(ChildProcess& sim, const std::string& text) {
  const auto end = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < end) {
    sim.Write("offsets\n");
    if (sim.WaitForOutput(text, milliseconds(200))) return true;
  }
  return false;
}

TEST(HostileClients, ADisplayIsServedThroughEveryPattern) {
  // The server logs every connection: the helper reads its output all along.
  ChildProcess sim("kestrane-sim", {"--root", common::testing::BuildPath("simroot").string(), "--aircraft",
                                    "Kestrane 737-800", "--port", "0"});
  ASSERT_TRUE(sim.Started());
  const uint16_t port = sim.WaitForPort();
  ASSERT_NE(port, 0) << sim.Output();

  Display display;
  std::string why;
  ASSERT_TRUE(display.Open(port, &why)) << why;
  std::vector<double> quiet, attacked;
  const auto loaded = Clock::now() + std::chrono::seconds(20);
  while (!display.Poll(quiet) && Clock::now() < loaded) std::this_thread::sleep_for(milliseconds(20));
  ASSERT_EQ(display.failures, 0) << display.failure;
  ASSERT_LT(Clock::now(), loaded) << "the gauge never showed its first page";
  // From its first page on, every poll must show one.
  display.wrongScreens = 0;
  quiet.clear();
  for (int i = 0; i < 1000; ++i) display.Poll(quiet);
  ASSERT_EQ(display.failures, 0) << display.failure;
  ASSERT_EQ(display.wrongScreens, 0) << display.wrongScreen;

  std::atomic<bool> attacking{true};
  std::atomic<bool> attackOver{false};
  std::vector<std::string> wrongOutcomes;
  int boundaryRounds = 0, randomClients = 0, halfFrames = 0, deafFrames = 0;
  size_t floodAccepted = 0, floodRefused = 0;
  std::thread attack([&] {
    std::vector<std::thread> patterns;
    patterns.emplace_back([&] {
      const std::vector<BoundaryCase> cases = BoundaryCases();
      while (attacking) {
        for (const BoundaryCase& c : cases) {
          RawClient client(port, 3000);
          if (c.handshakeFirst && !client.Handshake()) {
            wrongOutcomes.push_back(std::string(c.name) + ": no handshake");
            continue;
          }
          // Only the wait for an answer that must not come is short; the
          // handshake before it may take long on a loaded machine.
          if (c.expected == Outcome::Nothing) client.SetTimeout(50);
          client.Send(c.bytes);
          if (const Outcome got = Answer(client); got != c.expected)
            wrongOutcomes.push_back(std::string(c.name) + ": " + OutcomeName(got) + ", not " + OutcomeName(c.expected));
        }
        ++boundaryRounds;
      }
    });
    patterns.emplace_back([&] {
      std::mt19937 random(16);
      while (attacking) {
        RawClient client(port, 20);
        if (random() % 2 == 0) client.Handshake();
        std::vector<uint8_t> bytes(1 + random() % 4096);
        for (uint8_t& b : bytes) b = uint8_t(random());
        if (random() % 3 == 0)
          std::copy_n(Header(wire::FrameType::Exchange, uint32_t(random())).data(), 4,
                      bytes.begin());  // a valid magic, so the header is read on
        client.Send(bytes);
        client.Receive();
        if (random() % 2 == 0) client.Reset();
        ++randomClients;
      }
    });
    // Held open to the end: half a Hello, or a handshake and half a frame.
    patterns.emplace_back([&] {
      std::vector<std::unique_ptr<RawClient>> held;
      for (int i = 0; i < 64 && attacking; ++i) {
        held.push_back(std::make_unique<RawClient>(port, 200));
        if (i % 2 == 0) {
          held.back()->Send(Cut(RawClient::Hello(), 4));
        } else {
          held.back()->Handshake();
          const std::vector<uint8_t> frame = Exchange(8, exchange::GaugeId.offset, 4);
          held.back()->Send(Cut(frame, frame.size() / 2));
        }
        ++halfFrames;
      }
      while (!attackOver) std::this_thread::sleep_for(milliseconds(10));
    });
    // Never reading: the largest reads asked for until the server stops
    // taking more, their replies left in the socket.
    patterns.emplace_back([&] {
      std::vector<std::unique_ptr<RawClient>> deaf;
      for (int i = 0; i < 8 && attacking; ++i) {
        deaf.push_back(std::make_unique<RawClient>(port, 50));
        deaf.back()->Handshake();
        std::vector<uint8_t> batch;
        for (int k = 0; k < 1000; ++k) {
          const std::vector<uint8_t> frame = Exchange(1, 0, uint16_t(wire::MaxRequestSize));
          batch.insert(batch.end(), frame.begin(), frame.end());
        }
        for (int k = 0; k < 200 && attacking && deaf.back()->Send(batch); ++k) deafFrames += 1000;
      }
      while (!attackOver) std::this_thread::sleep_for(milliseconds(10));
    });
    std::this_thread::sleep_for(milliseconds(1500));
    attacking = false;
    patterns[0].join();
    patterns[1].join();
    // Up to the cap and past it, while the held and deaf clients still
    // count.
    const FloodResult flood = FloodPastTheCap(port);
    floodAccepted = flood.accepted;
    floodRefused = flood.refused;
    attackOver = true;
    for (size_t i = 2; i < patterns.size(); ++i) patterns[i].join();
  });
  while (!attackOver) display.Poll(attacked);
  attack.join();

  EXPECT_EQ(display.failures, 0) << display.failure;
  EXPECT_EQ(display.wrongScreens, 0) << display.wrongScreen;
  EXPECT_GT(attacked.size(), 100u);
  for (const std::string& wrong : wrongOutcomes) ADD_FAILURE() << wrong;
  EXPECT_GT(boundaryRounds, 0);

  // The cap itself, once the display is the server's only client again:
  // exactly the cap is served, every connection past it refused as busy.
  ASSERT_TRUE(ServerSays(sim, ", 1 client(s),")) << "the attackers' connections were never released";
  FloodResult pinned = FloodPastTheCap(port);
  EXPECT_EQ(pinned.accepted, ServerCap - 1);
  EXPECT_EQ(pinned.refused, Flood - (ServerCap - 1));
  EXPECT_TRUE(ServerSays(sim, ", " + std::to_string(ServerCap) + " client(s),"));

  // Once the flood is gone the server takes new clients again.
  pinned = {};
  Display after;
  const auto retry = Clock::now() + std::chrono::seconds(5);
  while (!after.Open(port, &why) && Clock::now() < retry) std::this_thread::sleep_for(milliseconds(50));
  std::vector<double> afterTimes;
  EXPECT_TRUE(after.Poll(afterTimes)) << why << after.failure;

  std::printf(
      "display poll round trip: 99th percentile %.0f us quiet (median %.0f, %zu polls), %.0f us under "
      "attack (median %.0f, %zu polls)\n",
      Percentile(quiet, 99), Percentile(quiet, 50), quiet.size(), Percentile(attacked, 99), Percentile(attacked, 50),
      attacked.size());
  std::printf(
      "attack: %d rounds of %zu boundary frames, %d random-byte clients, %d half frames held, "
      "%d unread largest reads, %zu connections past the cap refused (%zu accepted)\n",
      boundaryRounds, BoundaryCases().size(), randomClients, halfFrames, deafFrames, floodRefused, floodAccepted);
}

}  // namespace
}  // namespace faults
