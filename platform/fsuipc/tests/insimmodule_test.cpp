// The in-sim variant from a dlopen'ed module, found through the host's
// exported entry exactly as in the simulator.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"
#include "sim/offsets/tests/runningserver.h"

namespace {

using RoundTripFn = int32_t (*)(uint32_t, uint32_t*);

TEST(InSimModule, ReachesTheHostsServerOnlyWhileItRuns) {
  void* module = dlopen(std::getenv("KESTRANE_INSIM_MODULE"), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto roundTrip = reinterpret_cast<RoundTripFn>(dlsym(module, "ModuleRoundTrip"));
  ASSERT_NE(roundTrip, nullptr);
  uint32_t readBack = 0;
  {
    offsets::testing::RunningServer server;
    EXPECT_EQ(fsuipc::Result(roundTrip(0xDEADBEEF, &readBack)), fsuipc::Result::Ok);
    EXPECT_EQ(readBack, 0xDEADBEEFu);
    EXPECT_EQ(server.Block().Word(exchange::GaugeId), 0xDEADBEEFu);
  }
  // As with --no-offset-server: the entry exists but no server answers.
  EXPECT_EQ(fsuipc::Result(roundTrip(1, &readBack)), fsuipc::Result::NoServer);
  dlclose(module);
}

}  // namespace
