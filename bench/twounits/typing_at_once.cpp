// Several `kestrane-probe type` at the same moment against one Boeing gauge
// in a real kestrane-sim: does every character reach the gauge, and each
// process's characters in its own order? A watcher reads the key ring every
// half millisecond and collects each press the offset service took, in the
// order it took them (the gauge takes the ring in that order); a trial
// passes when every process's 20 characters are there, once, in order, and
// the gauge has taken them all. Exits 0 only when every trial passes.
//   bench_typing_at_once [REPEATS]   (2 and 4 processes, REPEATS times each)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/twounits/boeingsimulator.h"
#include "common/testing/childprocess.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/keyring.h"
#include "platform/exchange/session.h"
#include "platform/fsuipc/wire.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace wire = fsuipc::wire;
constexpr int Characters = 20;
// Each process types from an alphabet of its own, so a press names its typist.
const char* const Alphabets[] = {"ABCDEFGHI", "JKLMNOPQR", "STUVWXYZ0", "123456789"};

std::string TextOf(int process) {
  const std::string alphabet = Alphabets[process];
  std::string text;
  for (int i = 0; i < Characters; ++i) text += alphabet[size_t(i) % alphabet.size()];
  return text;
}

int TypistOf(char c) {
  for (int p = 0; p < 4; ++p)
    if (std::string(Alphabets[p]).find(c) != std::string::npos) return p;
  return -1;
}

struct Ring {
  uint16_t head = 0, tail = 0;
  uint8_t bytes[wire::KeyRingSize] = {};
};

bool ReadRing(exchange::Session& link, Ring& ring) {
  if (!link.Read(exchange::KeyRing, sizeof ring.bytes, ring.bytes)) return false;
  ring.head = wire::ReadU16(ring.bytes + wire::KeyRingHead);
  ring.tail = wire::ReadU16(ring.bytes + wire::KeyRingTail);
  return true;
}

struct Trial {
  std::vector<std::string> arrived;  // per process, in the ring's order
  bool watcherMissed = false;        // more than a ring's worth between two reads
  bool allTaken = false;             // the gauge's head reached the tail
  int switches = 0;                  // neighbours in the ring from different typists: they typed at once
};

Trial Run(exchange::Session& link, int processes, const std::string& probe, const std::string& home) {
  Trial trial;
  trial.arrived.assign(size_t(processes), "");
  Ring ring;
  ReadRing(link, ring);
  uint16_t seen = ring.tail;
  std::vector<std::unique_ptr<common::testing::ChildProcess>> typists;
  for (int p = 0; p < processes; ++p)
    typists.push_back(std::make_unique<common::testing::ChildProcess>(
        probe, std::vector<std::string>{"type", TextOf(p)}, common::testing::ChildOptions{.home = home}));
  const int wanted = processes * Characters;
  int collected = 0;
  int lastTypist = -1;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    if (!ReadRing(link, ring)) break;
    const uint16_t fresh = wire::KeyRingUsed(seen, ring.tail);
    if (fresh > wire::KeyRingSlots) trial.watcherMissed = true;
    for (; seen != ring.tail; ++seen) {
      const uint8_t* entry = ring.bytes + wire::KeyRingSlotOffset(seen);
      const int typist = exchange::KeyOffsetOf(entry) == exchange::boeing::TypedChar ? TypistOf(char(entry[1])) : -1;
      if (typist >= 0 && typist < processes) trial.arrived[size_t(typist)] += char(entry[1]);
      if (lastTypist >= 0 && typist != lastTypist) ++trial.switches;
      lastTypist = typist;
      ++collected;
    }
    if (collected >= wanted && ring.head == ring.tail) {
      trial.allTaken = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  for (auto& typist : typists) typist->Wait(std::chrono::seconds(10));
  return trial;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 10;
  if (repeats <= 0) {
    std::fprintf(stderr, "usage: bench_typing_at_once [REPEATS]\n");
    return 2;
  }
  const bench::BoeingSimulator sim("bench_typing_at_once", {});
  if (sim.Server().empty()) return 1;
  exchange::Session link;
  if (!link.Open()) {
    std::fprintf(stderr, "bench_typing_at_once: %s\n", link.FailureLine().c_str());
    return 1;
  }
  std::printf("kestrane-probe type, %d characters each, processes started together, real kestrane-sim (Boeing)\n",
              Characters);
  bool allGood = true;
  for (int processes : {2, 4}) {
    int goodTrials = 0;
    for (int r = 0; r < repeats; ++r) {
      const Trial trial = Run(link, processes, KESTRANE_PROBE_PROGRAM, sim.Home().string());
      bool good = trial.allTaken && !trial.watcherMissed;
      std::string counts;
      for (int p = 0; p < processes; ++p) {
        const bool inOrder = trial.arrived[size_t(p)] == TextOf(p);
        good = good && inOrder;
        counts += (p ? " " : "") + std::to_string(trial.arrived[size_t(p)].size()) + (inOrder ? "" : "(out of order)");
      }
      std::printf("  %d processes, trial %2d: %s of %d each, %d changes of typist%s%s\n", processes, r + 1,
                  counts.c_str(), Characters, trial.switches,
                  trial.allTaken ? "" : ", not all taken by the gauge",
                  trial.watcherMissed ? ", the watcher fell a ring behind" : "");
      goodTrials += good ? 1 : 0;
    }
    std::printf("%d processes: %d of %d trials with every character, each process in its order\n", processes,
                goodTrials, repeats);
    allGood = allGood && goodTrials == repeats;
  }
  return allGood ? 0 : 1;
}
