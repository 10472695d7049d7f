// Hostile clients against the simulator's offset server while a display
// polls: connections past the cap, half-sent frames held open, frames of
// every boundary length, random bytes, clients that never read. The display
// keeps being served; its 99th-percentile round trip during the attack is
// printed beside the quiet one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "faults/childprocess.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/rawclient.h"

namespace faults {
namespace {

namespace wire = fsuipc::wire;
using offsets::testsupport::RawClient;
using Clock = std::chrono::steady_clock;

// One poll of the whole Boeing screen block and the key flags, timed.
std::vector<double> PollTimes(fsuipc::Link& link, int polls, int* failures) {
  std::vector<double> micros;
  static uint8_t block[0x300];
  for (int i = 0; i < polls; ++i) {
    fsuipc::Result r;
    const auto start = Clock::now();
    link.QueueRead(0x5000, sizeof block, block, &r);
    if (!link.Process(&r)) {
      ++*failures;
      continue;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return micros;
}

double Percentile99(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

std::vector<uint8_t> Header(wire::FrameType type, uint32_t length) {
  std::vector<uint8_t> h(wire::HeaderSize);
  wire::WriteHeader(h.data(), type, length);
  return h;
}

std::vector<uint8_t> Exchange(uint16_t count, uint16_t offset, uint16_t sizeWord) {
  std::vector<uint8_t> payload(2);
  wire::WriteU16(payload.data(), count);
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t request[4];
    wire::WriteU16(request, offset);
    wire::WriteU16(request + 2, sizeWord);
    payload.insert(payload.end(), request, request + 4);
  }
  return RawClient::Frame(wire::FrameType::Exchange, payload);
}

TEST(OffsetAttack, ADisplayIsServedThroughEveryHostilePattern) {
  ChildProcess sim("kestrane-sim", {"--root", std::string(std::getenv("KESTRANE_BUILD_DIR")) + "/simroot", "--port", "0"});
  ASSERT_TRUE(sim.WaitForOutput("offsets: listening on 127.0.0.1:", std::chrono::seconds(30))) << sim.output;
  ASSERT_TRUE(sim.WaitForOutput("\n", std::chrono::seconds(5)));
  std::smatch match;
  ASSERT_TRUE(std::regex_search(sim.output, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)")));
  const uint16_t port = uint16_t(std::stoi(match[1]));

  fsuipc::Link display;
  fsuipc::Result r;
  ASSERT_TRUE(display.OpenNetwork({"127.0.0.1", port}, &r)) << fsuipc::ResultText(r);
  int failures = 0;
  const double quiet = Percentile99(PollTimes(display, 2000, &failures));

  std::atomic<bool> attacking{true};
  std::atomic<int> busyRefusals{0};
  std::vector<std::thread> attackers;
  // Held open: idle connections up to near the cap, then more past it.
  attackers.emplace_back([&] {
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 560 && attacking; ++i) {
      held.push_back(std::make_unique<RawClient>(port, 200));
      if (i < 520) continue;
      auto refusal = held.back()->Receive();
      busyRefusals += refusal && refusal->type == wire::FrameType::Error && !refusal->payload.empty() &&
                      wire::ErrorCode(refusal->payload[0]) == wire::ErrorCode::Busy;
    }
    while (attacking) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  // Half frames, boundary lengths and random bytes, over and over.
  attackers.emplace_back([&] {
    std::mt19937 random(16);
    const std::vector<std::vector<uint8_t>> frames = {
        Header(wire::FrameType::Exchange, wire::MaxPayload),      // announced, never sent
        Header(wire::FrameType::Exchange, wire::MaxPayload + 1),  // one over the limit
        Header(wire::FrameType::Exchange, 0xFFFFFFFF),
        Header(wire::FrameType::Exchange, 0),
        Exchange(0, 0, 1),
        Exchange(1, 0xFFFF, 1),        // last byte of the space
        Exchange(1, 0xFFFF, 2),        // one past it
        Exchange(1, 0, 0),             // size 0
        Exchange(1, 0, 0x7FFF),        // the largest read
        Exchange(uint16_t(wire::MaxRequestCount), 0x5000, 1),
        Exchange(uint16_t(wire::MaxRequestCount + 1), 0x5000, 1),
    };
    while (attacking) {
      for (const std::vector<uint8_t>& frame : frames) {
        RawClient client(port, 50);
        client.Send(RawClient::Hello());
        client.Send(frame);
        client.Receive();
      }
      RawClient noise(port, 50);
      std::vector<uint8_t> bytes(4096);
      for (uint8_t& b : bytes) b = uint8_t(random());
      noise.Send(bytes);
      RawClient half(port, 50);
      half.Send(RawClient::Hello());
      std::vector<uint8_t> cut = Exchange(4, 0x5000, 4);
      cut.resize(cut.size() / 2);
      half.Send(cut);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // Never reading: large reads asked for again and again, replies left.
  attackers.emplace_back([&] {
    std::vector<std::unique_ptr<RawClient>> deaf;
    for (int i = 0; i < 8; ++i) {
      deaf.push_back(std::make_unique<RawClient>(port, 50));
      deaf.back()->Send(RawClient::Hello());
      for (int k = 0; k < 200; ++k) deaf.back()->Send(Exchange(1, 0, 0x7FFF));
    }
    while (attacking) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double attacked = Percentile99(PollTimes(display, 2000, &failures));
  attacking = false;
  for (std::thread& t : attackers) t.join();

  EXPECT_EQ(failures, 0);
  EXPECT_GT(busyRefusals.load(), 0) << "no connection past the cap was refused";
  // Still serving new clients once the attack is over.
  fsuipc::Link after;
  EXPECT_TRUE(after.OpenNetwork({"127.0.0.1", port}, &r)) << fsuipc::ResultText(r);
  std::printf("display poll round trip, 99th percentile: %.0f us quiet, %.0f us under attack; %d connections "
              "past the cap refused\n",
              quiet, attacked, busyRefusals.load());
}

}  // namespace
}  // namespace faults
