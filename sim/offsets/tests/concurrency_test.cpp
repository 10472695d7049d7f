// Exchanges are applied whole: several clients hammering the same offsets
// never see a mix of two exchanges, and one client killed mid-frame leaves
// the others served.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <numeric>
#include <thread>

#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/rawclient.h"
#include "sim/offsets/tests/runningserver.h"

namespace offsets::testing {
namespace {

constexpr uint32_t SharedBlock = 0x6000;
// Blocks large enough that copies of two exchanges would overlap in time
// if they were not kept apart.
constexpr uint32_t OwnBlocks = 0x8000;
constexpr uint32_t BlockSize = 2048;

// One exchange: write my block and the shared block, read both back. Both
// reads must show exactly what this exchange wrote, every byte of it, since
// no other exchange may run between its requests.
// Returns an empty string when all is well, else what went wrong.
std::string OneRound(const std::function<bool(uint32_t, uint32_t, const void*)>& queueWrite,
                     const std::function<bool(uint32_t, uint32_t, void*)>& queueRead,
                     const std::function<bool()>& process, int client, int round) {
  uint8_t pattern[BlockSize];
  for (uint32_t i = 0; i < BlockSize; ++i) pattern[i] = uint8_t(client * 16 + round % 16);
  uint8_t own[BlockSize], shared[BlockSize];
  uint32_t mine = OwnBlocks + uint32_t(client) * BlockSize;
  if (!queueWrite(mine, BlockSize, pattern) || !queueWrite(SharedBlock, BlockSize, pattern) ||
      !queueRead(mine, BlockSize, own) || !queueRead(SharedBlock, BlockSize, shared))
    return "queueing failed";
  if (!process()) return "exchange failed";
  if (std::memcmp(own, pattern, BlockSize) != 0) return "own block torn";
  if (std::memcmp(shared, pattern, BlockSize) != 0) return "shared block shows another exchange";
  return "";
}

// One thread per network client, each on a link of its own; `running`
// counts those still at work. What `body` returns, or why the link did not
// open, is the client's failure text (empty when all went well).
std::vector<std::thread> StartNetworkClients(const RunningServer& server, int count, std::atomic<int>& running,
                                             std::vector<std::string>& failure,
                                             std::function<std::string(fsuipc::Link&, fsuipc::Result&, int)> body) {
  std::vector<std::thread> threads;
  for (int c = 0; c < count; ++c) {
    threads.emplace_back([&server, &running, &failure, body, c] {
      fsuipc::Link link;
      fsuipc::Result r;
      failure[c] = link.OpenNetwork(server.Address(), &r) ? body(link, r, c) : fsuipc::ResultText(r);
      --running;
    });
  }
  return threads;
}

TEST(Concurrency, ClientsNeverSeeHalfOfAnotherExchange) {
  RunningServer server;
  ASSERT_TRUE(server.started);
  constexpr int NetworkClients = 6;
  constexpr int Rounds = 3000;
  std::atomic<int> failures{0};
  std::vector<std::string> firstFailure(NetworkClients + 1);

  std::atomic<int> running{NetworkClients};
  std::vector<std::thread> threads = StartNetworkClients(
      server, NetworkClients, running, firstFailure, [&](fsuipc::Link& link, fsuipc::Result& r, int c) -> std::string {
        for (int round = 0; round < Rounds; ++round) {
          std::string why =
              OneRound([&](uint32_t o, uint32_t s, const void* d) { return link.QueueWrite(o, s, d, &r); },
                       [&](uint32_t o, uint32_t s, void* d) { return link.QueueRead(o, s, d, &r); },
                       [&] { return link.Process(&r); }, c, round);
          if (!why.empty()) {
            ++failures;
            return why + " in round " + std::to_string(round);
          }
        }
        return std::string();
      });
  // An in-sim link from this thread, as the gauge's, for as long as the
  // network clients run: it is the one that races the listener's thread.
  static uint8_t gaugeBuffer[16384];
  fsuipc::Result r;
  ASSERT_TRUE(fsuipc::OpenLinkInSim(0, &r, gaugeBuffer, sizeof gaugeBuffer));
  for (int round = 0; round < Rounds || running > 0; ++round) {
    std::string why = OneRound([&](uint32_t o, uint32_t s, const void* d) { return fsuipc::QueueWrite(o, s, d, &r); },
                               [&](uint32_t o, uint32_t s, void* d) { return fsuipc::QueueRead(o, s, d, &r); },
                               [&] { return fsuipc::ProcessLink(&r); }, NetworkClients, round);
    if (!why.empty()) {
      ++failures;
      firstFailure[NetworkClients] = why + " in round " + std::to_string(round);
      break;
    }
  }
  fsuipc::CloseLink();
  for (auto& t : threads) t.join();
  for (int c = 0; c <= NetworkClients; ++c) EXPECT_EQ(firstFailure[c], "") << "client " << c;
  EXPECT_EQ(failures.load(), 0);
  EXPECT_GE(server.space.ExchangeCount(), uint64_t(NetworkClients + 1) * Rounds);
}

TEST(Concurrency, AClientKilledMidFrameLeavesTheOthersServed) {
  RunningServer server;
  ASSERT_TRUE(server.started);
  std::atomic<bool> stop{false};
  std::atomic<int> served{0};
  std::atomic<bool> failed{false};
  std::thread worker([&] {
    fsuipc::Link link;
    fsuipc::Result r;
    if (!link.OpenNetwork(server.Address(), &r)) {
      failed = true;
      return;
    }
    uint8_t byte;
    while (!stop) {
      if (!link.QueueRead(exchange::GaugeId.offset, 1, &byte, &r) || !link.Process(&r)) {
        failed = true;
        return;
      }
      ++served;
    }
  });

  // A separate process that says hello, sends half a frame and is killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  uint16_t port = server.Address().port;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RawClient victim(port);
    victim.Handshake();
    std::vector<uint8_t> partial = RawClient::Frame(wire::FrameType::Exchange, std::vector<uint8_t>(40, 0));
    partial.resize(20);
    victim.Send(partial);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char x;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  int before = served.load();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(server.LogHas("disconnected in the middle of a frame"));
  while (served.load() < before + 100 && !failed) std::this_thread::yield();
  stop = true;
  worker.join();
  EXPECT_FALSE(failed);
  EXPECT_GE(served.load(), before + 100);
}

// Any number of clients pressing keys at once through the key operation,
// with a reader taking the ring as the gauge does: every press arrives
// once, and each client's presses in the order it made them.
class KeyRingConcurrency : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Clients, KeyRingConcurrency, ::testing::Values(2, 4, 16));

TEST_P(KeyRingConcurrency, NoPressIsLostAndEachClientKeepsItsOrder) {
  constexpr uint16_t Ring = 0x7000;
  constexpr int Presses = 40;
  const int clients = GetParam();
  RunningServer server;
  ASSERT_TRUE(server.started);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::atomic<int> running{clients};
  std::vector<std::string> failure(clients);
  std::vector<std::thread> threads = StartNetworkClients(
      server, clients, running, failure, [&](fsuipc::Link& link, fsuipc::Result& r, int c) -> std::string {
        // Presses go in bursts of 1 to 7; what a full ring refuses goes again
        // first in the next burst.
        int next = 0;
        while (next < Presses) {
          if (std::chrono::steady_clock::now() > deadline) return "gave up at press " + std::to_string(next);
          const int burst = std::min(Presses - next, 1 + (next + c) % 7);
          std::vector<uint8_t> entries;
          for (int i = 0; i < burst; ++i) entries.insert(entries.end(), {uint8_t(c), uint8_t(next + i)});
          wire::KeyAnswer answer;
          if (!link.SendKeys(Ring, entries, &answer, &r)) return fsuipc::ResultText(r);
          next += answer.accepted;
          if (answer.accepted < burst) std::this_thread::yield();
        }
        return std::string();
      });
  // The reader: the whole ring in one read, then the head past what it took.
  std::vector<std::vector<int>> taken(clients);
  int total = 0;
  for (;;) {
    const bool lastRound = running == 0;
    uint8_t ring[wire::KeyRingSize];
    ASSERT_TRUE(server.space.Read(Ring, ring));
    uint16_t head = wire::ReadU16(ring + wire::KeyRingHead);
    const uint16_t tail = wire::ReadU16(ring + wire::KeyRingTail);
    ASSERT_LE(wire::KeyRingUsed(head, tail), wire::KeyRingSlots);
    for (; head != tail; ++head) {
      const uint8_t* entry = ring + wire::KeyRingSlotOffset(head);
      ASSERT_LT(entry[0], clients);
      taken[entry[0]].push_back(entry[1]);
      ++total;
    }
    uint8_t newHead[2];
    wire::WriteU16(newHead, tail);
    ASSERT_TRUE(server.space.Write(Ring + wire::KeyRingHead, newHead));
    if (lastRound || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  for (auto& t : threads) t.join();
  std::vector<int> inOrder(Presses);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  for (int c = 0; c < clients; ++c) {
    EXPECT_EQ(failure[c], "") << "client " << c;
    EXPECT_EQ(taken[c], inOrder) << "client " << c;
  }
  EXPECT_EQ(total, clients * Presses);
}

}  // namespace
}  // namespace offsets::testing
