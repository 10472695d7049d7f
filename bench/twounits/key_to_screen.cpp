// Key to screen on each side of a two-unit cockpit while the other side is
// busy: a real kestrane-sim with the Boeing gauge at 30 Hz; the measured
// side is a session in this process pressing "A" and CLR in turn and
// reading its side's scratchpad every millisecond until the key shows; the
// busy side is a loop of kestrane-probe processes typing on the other side
// all the while. Each press comes at a random moment, 0 to 40 ms after the
// last result was seen. Each side is measured with the other idle first, single
// keys and then bursts of 20 characters.
//   bench_two_units [PRESSES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/twounits/boeingsimulator.h"
#include "common/testing/childprocess.h"
#include "common/unitside.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/session.h"

namespace {

using Clock = std::chrono::steady_clock;
using common::UnitSide;
constexpr int SimRateHz = 30;
constexpr auto GiveUp = std::chrono::seconds(5);

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Scratchpad(exchange::Session& link) {
  char text[exchange::Scratchpad.width + 1] = {};
  exchange::ReadList list;
  list.items[list.count++] = {exchange::Scratchpad.offset, exchange::Scratchpad.width, text};
  if (!link.ReadFields(list)) return "<no link>";
  return text;
}

bool WaitFor(exchange::Session& link, const std::string& wanted) {
  const auto deadline = Clock::now() + GiveUp;
  while (Clock::now() < deadline) {
    link.Exchange({});  // the key ring's head, and what still waits
    if (Scratchpad(link) == wanted) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Keys pressed at random moments against the simulator's frames, as a
// person's are, not right after the poll that saw the last one.
void WaitARandomMoment() {
  static std::mt19937 random(7);
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
}

// Whatever a typist left on the side goes first.
bool ClearScratchpad(exchange::Session& link) {
  const auto clear = exchange::KeyFor(exchange::Layout::Boeing, "CLR");
  for (int i = 0; i < 30; ++i) link.Press(*clear);
  return WaitFor(link, "");
}

// Median and p99 of `presses` keys on `side`; empty when a key never showed.
std::vector<double> Measure(exchange::Session& link, int presses) {
  std::vector<double> times;
  const auto a = exchange::KeyFor(exchange::Layout::Boeing, "A");
  const auto clear = exchange::KeyFor(exchange::Layout::Boeing, "CLR");
  for (int i = 0; i < presses; ++i) {
    const bool type = i % 2 == 0;
    WaitARandomMoment();
    const auto start = Clock::now();
    link.Press(type ? *a : *clear);
    if (!WaitFor(link, type ? "A" : "")) return {};
    times.push_back(Ms(Clock::now() - start));
  }
  return times;
}

// Each of `bursts` 20-character texts from its first press until all of it
// shows; empty when one never did.
std::vector<double> MeasureBursts(exchange::Session& link, int bursts) {
  const std::string text = "KSEA KPDX 12/34.5-6+";
  std::vector<double> times;
  const auto clear = exchange::KeyFor(exchange::Layout::Boeing, "CLR");
  for (int i = 0; i < bursts; ++i) {
    WaitARandomMoment();
    const auto start = Clock::now();
    for (char c : text) link.Press(*exchange::KeyFor(exchange::Layout::Boeing, c == ' ' ? "SP" : std::string(1, c)));
    if (!WaitFor(link, text)) return {};
    times.push_back(Ms(Clock::now() - start));
    for (size_t k = 0; k < text.size(); ++k) link.Press(*clear);
    if (!WaitFor(link, "")) return {};
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 100;
  if (presses <= 0) {
    std::fprintf(stderr, "usage: bench_two_units [PRESSES]\n");
    return 2;
  }
  const bench::BoeingSimulator sim("bench_two_units", {"--rate", std::to_string(SimRateHz)});
  if (sim.Server().empty()) return 1;
  const std::string& server = sim.Server();
  std::printf("key to scratchpad on the block, real kestrane-sim (%d Hz), %d presses a row\n", SimRateHz, presses);
  std::printf("  one simulator frame is %.1f ms: a key pressed at a random moment waits up to one for the gauge's step\n",
              1000.0 / SimRateHz);
  for (UnitSide side : {UnitSide::L, UnitSide::R}) {
    const char other = common::SideLetter(side == UnitSide::L ? UnitSide::R : UnitSide::L);
    exchange::Session link({.side = side});
    if (!link.Open()) {
      std::fprintf(stderr, "bench_two_units: %s\n", link.FailureLine().c_str());
      return 1;
    }
    // Side R is there once the gauge has answered the ask.
    const auto ready = Clock::now() + GiveUp;
    do {
      link.Poll(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (link.Gauge().gaugeId == 0 && Clock::now() < ready);
    link.Press(*exchange::KeyFor(exchange::Layout::Boeing, "INIT REF"));
    WaitFor(link, "");
    for (bool busy : {false, true}) {
      std::unique_ptr<common::testing::ChildProcess> typist;
      if (busy) {
        // Ten characters and ten CLRs at a time on the other side, for ever.
        const std::string probe = std::string(KESTRANE_PROBE_PROGRAM) + " --server " + server;
        const std::string loop = "while :; do " + probe + " type ABCDEFGHIJ --side " + other +
                                 "; for i in 1 2 3 4 5 6 7 8 9 10; do " + probe + " press CLR --side " + other +
                                 "; done; done";
        typist = std::make_unique<common::testing::ChildProcess>("/bin/sh", std::vector<std::string>{"-c", loop},
                                                                 common::testing::ChildOptions{.home = sim.Home()});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
      if (!ClearScratchpad(link)) {
        std::fprintf(stderr, "bench_two_units: side %c's scratchpad would not clear\n", common::SideLetter(side));
        return 1;
      }
      const std::vector<double> times = Measure(link, presses);
      if (times.empty()) {
        std::fprintf(stderr, "bench_two_units: a key on side %c did not show within 5 s\n", common::SideLetter(side));
        return 1;
      }
      std::printf("  side %c, side %c %s: one key median %.1f ms, p99 %.1f ms, max %.1f ms\n", common::SideLetter(side),
                  other, busy ? "typing all the while" : "idle", Percentile(times, 0.5), Percentile(times, 0.99),
                  Percentile(times, 1.0));
      const std::vector<double> bursts = MeasureBursts(link, 10);
      if (bursts.empty()) {
        std::fprintf(stderr, "bench_two_units: a burst on side %c did not show within 5 s\n", common::SideLetter(side));
        return 1;
      }
      std::printf("  side %c, side %c %s: 20-character burst median %.1f ms, max %.1f ms (%.1f frames)\n",
                  common::SideLetter(side), other, busy ? "typing all the while" : "idle", Percentile(bursts, 0.5),
                  Percentile(bursts, 1.0), Percentile(bursts, 0.5) * SimRateHz / 1000.0);
    }
  }
  return 0;
}
