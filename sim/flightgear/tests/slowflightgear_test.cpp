// FlightGear on a loaded machine: one answer a second, for a minute, with
// the bridge's own timing. It is kept, its positions keep coming, and the
// frames go on as if it were quick. A test program of its own: it takes its
// minute beside the others, mostly asleep. The Boeing gauge runs in the
// frames as kestrane-sim loads it, so a CDU key comes the way a unit sends it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/testing/testfiles.h"
#include "gauge/testing/keyringpress.h"
#include "platform/exchange/exchangeblock.h"
#include "sim/aircraft/radioevents.h"
#include "sim/flightgear/tests/bridgefixture.h"
#include "sim/host/hostfunctions.h"
#include "sim/loader/gaugehost.h"
#include "sim/offsets/offsetservice.h"
#include "sim/offsets/tests/blockreader.h"
#include "sim/offsets/tests/quietoptions.h"

namespace flightgear {
namespace {

using Clock = std::chrono::steady_clock;
using testing::Bridge;

// The frames run from a key's press until what it does is seen.
struct FramesToTake {
  int frames = -1;  // not pressed yet
  bool seen = false;
  void Press() { frames = 0; }
  void AfterFrame(bool taken) {
    if (frames < 0 || seen) return;
    ++frames;
    seen = taken;
  }
};

TEST(SlowFlightGear, IsKeptAndNeverSlowsTheFrames) {
  Bridge bridge("", Bridge::Timing::AsShipped);
  bridge.server.SetProperty("/sim/frame-rate", "1");
  bridge.server.SetProperty("/position/latitude-deg", "47.000");
  bridge.server.SetAnswerDelayMs(1000);
  sim::ScopedCurrentSimulation current(bridge.simulation);
  offsets::OffsetService service(offsets::testing::QuietAnyPort());
  std::string error;
  ASSERT_TRUE(service.Start(&error)) << error;
  const offsets::testing::BlockReader block(service.Space());
  sim::GaugeHost gauges;
  std::vector<std::string> errors;
  ASSERT_TRUE(gauges.Load(common::testing::BuildPath("simroot"), "Kestrane 737-800", errors));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  // kestrane-sim's frame: the components, FlightGear's among them, then the gauges.
  const auto frame = [&] {
    bridge.Step();
    gauges.RunFrame();
  };

  constexpr auto Minute = std::chrono::seconds(60);
  constexpr auto Frame = std::chrono::milliseconds(33);
  const auto start = Clock::now();
  auto next = start;
  int moves = 0, positionsSeen = 0;
  double lastSeen = 0;
  bool pressed = false;
  FramesToTake rteKey, radioKey;
  while (Clock::now() - start < Minute) {
    const auto elapsed = Clock::now() - start;
    // The pilot moves the aircraft in FlightGear every ten seconds.
    if (elapsed >= std::chrono::seconds(10) * (moves + 1)) {
      ++moves;
      bridge.server.SetProperty("/position/latitude-deg", std::to_string(47.0 + 0.01 * moves));
    }
    // Half way, the CDU's RTE key, and a key that tunes NAV 1.
    if (!pressed && elapsed >= Minute / 2) {
      pressed = true;
      EXPECT_EQ(gauge::testing::SendKeyEntries(service.Space(), gauge::testing::KeyEntries(exchange::Layout::Boeing, {"RTE"})), 1);
      rteKey.Press();
      bridge.simulation.TriggerEvent(aircraft::Nav1Set, 0x1680);
      radioKey.Press();
    }
    frame();
    rteKey.AfterFrame(block.Text(exchange::Title).find("RTE") != std::string::npos);
    radioKey.AfterFrame(bridge.simulation.Aircraft().nav1MHz == 116.8);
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
  EXPECT_TRUE(rteKey.seen && rteKey.frames <= 2) << "the CDU key's page shown after " << rteKey.frames << " frames";
  EXPECT_TRUE(radioKey.seen && radioKey.frames <= 2) << "the radio key taken after " << radioKey.frames << " frames";
  EXPECT_EQ(bridge.simulation.Aircraft().nav1MHz, 116.8) << "a late answer did not undo the key";
  EXPECT_EQ(bridge.server.Property("/instrumentation/nav[0]/frequencies/selected-mhz"), "116.80");
}

}  // namespace
}  // namespace flightgear
