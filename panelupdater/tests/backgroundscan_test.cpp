#include "panelupdater/core/backgroundscan.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "panelupdater/tests/simfixture.h"

namespace panelupdater {
namespace {

using common::testing::SimRoot;
using testing::FltSim;

// Collects what the worker threads hand over.
struct Results {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<uint64_t, std::shared_ptr<const AircraftList>>> delivered;

  BackgroundScan::Finished Sink() {
    return [this](uint64_t scan, std::shared_ptr<const AircraftList> list) {
      std::lock_guard lock(mutex);
      delivered.emplace_back(scan, std::move(list));
      changed.notify_all();
    };
  }
  std::shared_ptr<const AircraftList> WaitFor(uint64_t scan) {
    std::unique_lock lock(mutex);
    std::shared_ptr<const AircraftList> found;
    changed.wait(lock, [&] {
      for (auto& [number, list] : delivered) {
        if (number == scan) found = list;
      }
      return found != nullptr;
    });
    return found;
  }
};

TEST(BackgroundScan, ANewScanReplacesTheRunningOne) {
  SimRoot sim;
  for (int i = 0; i < 50; ++i) {
    std::string name = "A" + std::to_string(100 + i);
    sim.Aircraft(name, FltSim(0, "K", "T", name));
    sim.Panel(name + "/panel", "[Window00]\ngauge00=a!b\ngauge01=a!c\n");
  }
  SimRoot other;
  other.Aircraft("Only", FltSim(0, "Other", "O", "One"));
  other.Panel("Only/panel", "[Window00]\n");

  Results results;
  BackgroundScan scan;
  uint64_t first = scan.Start(sim.Path().string(), results.Sink());
  uint64_t second = scan.Start(other.Path().string(), results.Sink());
  EXPECT_GT(second, first);
  auto list = results.WaitFor(second);
  ASSERT_EQ(list->entries().size(), 1u);
  EXPECT_EQ(list->entries()[0].manufacturer, "Other");

  uint64_t third = scan.Start(sim.Path().string(), results.Sink());
  EXPECT_EQ(results.WaitFor(third)->entries().size(), 50u);
  // Whatever the first scan handed over before it was stopped is whole.
  std::lock_guard lock(results.mutex);
  for (auto& [number, delivered] : results.delivered) {
    if (number == first) {
      EXPECT_EQ(delivered->entries().size(), 50u);
    }
  }
}

// A library large enough that no scan can finish between Start and Stop
// (about 200 µs a folder), so a delivery here can only mean Stop let one out.
TEST(BackgroundScan, StoppingWaitsAndDeliversNothing) {
  SimRoot sim;
  for (int i = 0; i < 1000; ++i) {
    std::string name = "A" + std::to_string(1000 + i);
    sim.Aircraft(name, FltSim(0, "K", "T", name));
    sim.Panel(name + "/panel", "[Window00]\n");
  }
  Results results;
  {
    BackgroundScan scan;
    scan.Start(sim.Path().string(), results.Sink());
    scan.Stop();
    {
      std::lock_guard lock(results.mutex);
      EXPECT_TRUE(results.delivered.empty()) << "a stopped scan delivered its list";
    }
    scan.Start(sim.Path().string(), results.Sink());
  }  // destroyed while running: waits for the thread
  std::lock_guard lock(results.mutex);
  EXPECT_TRUE(results.delivered.empty()) << "a scan stopped by destruction delivered its list";
}

}  // namespace
}  // namespace panelupdater
