// The gauges' logic driven in-process against the real simulator pieces:
// its host function table and its offset service reached through the in-sim
// link, the way the loaded module reaches them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fmc/core/host.h"
#include "gauge/collector.h"
#include "gauge/moduledata.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/gauges/gauges.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetservice.h"
#include "sim/offsets/tests/blockreader.h"
#include "sim/offsets/tests/quietoptions.h"

namespace gauge::testing {

class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(service_.Start(&error)) << error;
    fmc::AttachHost(sim::HostTable(), nullptr);
  }

  void TearDown() override {
    for (exchange::Layout kind : {exchange::Layout::Boeing, exchange::Layout::Airbus}) {
      while (StateOf(kind).instanceCount > 0) gauge::OnGaugeService(kind, GAUGE_SERVICE_UNLOADED);
      StateOf(kind) = LayoutState{};
    }
    Module() = ModuleData{};
    fsuipc::CloseLink();
    fmc::AttachHost(nullptr, nullptr);
  }

  void Load(exchange::Layout kind) {
    gauge::OnGaugeService(kind, GAUGE_SERVICE_LOADED);
    instances_.push_back(kind);
  }
  void Unload(exchange::Layout kind) {
    gauge::OnGaugeService(kind, GAUGE_SERVICE_UNLOADED);
    for (auto it = instances_.begin(); it != instances_.end(); ++it) {
      if (*it == kind) {
        instances_.erase(it);
        break;
      }
    }
  }

  // One simulator frame: the time moves on (unless paused) and every
  // instance hears the frame's service codes.
  void Frame() {
    simulation_.AdvanceFrame(1.0 / 30.0);
    for (int32_t code :
         {GAUGE_SERVICE_PRE_UPDATE, GAUGE_SERVICE_POST_UPDATE, GAUGE_SERVICE_PRE_DRAW, GAUGE_SERVICE_POST_DRAW}) {
      for (exchange::Layout kind : instances_) gauge::OnGaugeService(kind, code);
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // What a display does to press a key or type.
  void Put(uint32_t offset, uint8_t value) { ASSERT_TRUE(service_.Space().Write(offset, std::vector<uint8_t>{value})); }
  uint64_t Exchanges() { return service_.Space().ExchangeCount(); }

  // The offset service going away and coming back, as a simulator started
  // without it or a server that stops.
  void StopServing() { offsets::ServeInProcess(nullptr); }
  void ResumeServing() { offsets::ServeInProcess(&service_.Space()); }

  double Presence() { return simulation_.NamedVar(simulation_.NamedVarId("KSTRN_PRESENCE")); }

  sim::Simulation simulation_;
  sim::ScopedCurrentSimulation current_{simulation_};
  offsets::OffsetService service_{offsets::testing::QuietAnyPort()};
  // What a display would find in the exchange block.
  offsets::testing::BlockReader block{service_.Space()};
  std::vector<exchange::Layout> instances_;
};

}  // namespace gauge::testing
