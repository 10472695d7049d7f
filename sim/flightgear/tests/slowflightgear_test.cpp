// FlightGear on a loaded machine: one answer a second, for a minute, with
// the bridge's own timing. It is kept, its positions keep coming, and the
// frames go on as if it were quick. A test program of its own: it takes its
// minute beside the others, mostly asleep.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "sim/aircraft/radioevents.h"
#include "sim/flightgear/tests/bridgefixture.h"

namespace flightgear {
namespace {

using Clock = std::chrono::steady_clock;
using testing::Bridge;

TEST(SlowFlightGear, IsKeptAndNeverSlowsTheFrames) {
  Bridge bridge("", Bridge::Timing::AsShipped);
  bridge.server.SetProperty("/sim/frame-rate", "1");
  bridge.server.SetProperty("/position/latitude-deg", "47.000");
  bridge.server.SetAnswerDelayMs(1000);

  constexpr auto Minute = std::chrono::seconds(60);
  constexpr auto Frame = std::chrono::milliseconds(33);
  const auto start = Clock::now();
  auto next = start;
  int moves = 0, positionsSeen = 0;
  double lastSeen = 0;
  bool pressed = false;
  int framesToTake = -1;
  while (Clock::now() - start < Minute) {
    const auto elapsed = Clock::now() - start;
    // The pilot moves the aircraft in FlightGear every ten seconds.
    if (elapsed >= std::chrono::seconds(10) * (moves + 1)) {
      ++moves;
      bridge.server.SetProperty("/position/latitude-deg", std::to_string(47.0 + 0.01 * moves));
    }
    // Half way, a key tunes NAV 1; the simulation takes it at once.
    if (!pressed && elapsed >= Minute / 2) {
      pressed = true;
      bridge.simulation.TriggerEvent(aircraft::Nav1Set, 0x1680);
      framesToTake = 0;
    }
    bridge.Step();
    if (framesToTake >= 0 && framesToTake < 3 && bridge.simulation.Aircraft().nav1MHz != 116.8) ++framesToTake;
    const double latitude = bridge.simulation.Aircraft().latitudeDeg;
    if (latitude != lastSeen) {
      ++positionsSeen;
      lastSeen = latitude;
    }
    next += Frame;
    std::this_thread::sleep_until(next);
  }

  for (const std::string& report : bridge.reports) EXPECT_EQ(report.find("lost"), std::string::npos) << report;
  EXPECT_EQ(bridge.server.ConnectionCount(), 1u);
  EXPECT_TRUE(bridge.component->connection().connected());
  // At one line a second a round of the motion and the radios takes about
  // half a minute: the position read last is at most that old.
  EXPECT_GE(positionsSeen, 3) << "the first position and at least two moves";
  EXPECT_GE(lastSeen, 47.0 + 0.01 * (moves - 3) - 1e-9) << "the position seen last is " << lastSeen;
  EXPECT_LE(framesToTake, 2) << "the key was taken within two frames";
  EXPECT_EQ(bridge.simulation.Aircraft().nav1MHz, 116.8) << "a late answer did not undo the key";
  EXPECT_EQ(bridge.server.Property("/instrumentation/nav[0]/frequencies/selected-mhz"), "116.80");
}

}  // namespace
}  // namespace flightgear
