// kestrane-sim as a user runs it: the offset server answers while the frame
// loop runs, says where it listens, and stops cleanly at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/link.h"

namespace {

using common::testing::ChildProcess;

// The simulator on the bundled folder, in a home of its own (it records its
// folder in the config folder).
class Simulator : public ChildProcess {
 public:
  explicit Simulator(const std::vector<std::string>& arguments) : ChildProcess("kestrane-sim", WithRoot(arguments)) {}

 private:
  static std::vector<std::string> WithRoot(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--root", common::testing::BuildPath("simroot").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
  }
};

// Clients coming and going are logged only when asked (--verbose), so a
// console is not buried under them.
TEST(SimProgram, ServesOffsetsWhileRunningAndStopsCleanly) {
  for (const bool verbose : {false, true}) {
    Simulator sim(verbose ? std::vector<std::string>{"--port", "0", "--rate", "60", "--verbose"}
                          : std::vector<std::string>{"--port", "0", "--rate", "60"});
    const uint16_t port = sim.WaitForPort();
    ASSERT_NE(port, 0) << sim.Err();

    fsuipc::Link link;
    fsuipc::Result r;
    ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", port}, &r)) << fsuipc::ResultText(r);
    uint32_t id = 0xCAFEBABE, back = 0;
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(link.QueueWrite(exchange::GaugeId.offset, 4, &id, &r) &&
                  link.QueueRead(exchange::GaugeId.offset, 4, &back, &r));
      ASSERT_TRUE(link.Process(&r)) << fsuipc::ResultText(r);
      EXPECT_EQ(back, id);
      ++id;
    }
    link.Close();
    sim.Write("quit\n");
    EXPECT_EQ(sim.Wait(), 0);
    EXPECT_FALSE(
        sim.WaitForMatch(std::regex("offsets: stopped listening on 127\\.0\\.0\\.1:" + std::to_string(port))).empty())
        << sim.Err();
    for (const char* event : {"connected", "disconnected"}) {
      const bool logged =
          std::regex_search(sim.Err(), std::regex("offsets: 127\\.0\\.0\\.1:\\d+ " + std::string(event)));
      EXPECT_EQ(logged, verbose) << event << "\n" << sim.Err();
    }
  }
}

// Clients tell a simulator that stands still from a gauge that does not answer.
TEST(SimProgram, PublishesWhetherItIsPaused) {
  Simulator sim({"--port", "0", "--rate", "60", "--paused"});
  const uint16_t port = sim.WaitForPort();
  ASSERT_NE(port, 0) << sim.Err();
  fsuipc::Link link;
  fsuipc::Result r;
  ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", port}, &r)) << fsuipc::ResultText(r);
  const auto indicatorBecomes = [&](uint16_t wanted) {
    uint16_t indicator = 0xFFFF;
    for (int i = 0; i < 200 && indicator != wanted; ++i) {
      if (!link.QueueRead(0x0264, 2, &indicator, &r) || !link.Process(&r)) return false;
      if (indicator != wanted) usleep(10'000);
    }
    return indicator == wanted;
  };
  EXPECT_TRUE(indicatorBecomes(1));
  sim.Write("resume\n");
  EXPECT_TRUE(indicatorBecomes(0));
  sim.Write("pause\n");
  EXPECT_TRUE(indicatorBecomes(1));
  link.Close();
  sim.Write("quit\n");
  EXPECT_EQ(sim.Wait(), 0);
}

TEST(SimProgram, RunsWithoutTheServerWhenAskedAndRefusesATakenPort) {
  Simulator first({"--port", "0"});
  const uint16_t taken = first.WaitForPort();
  ASSERT_NE(taken, 0) << first.Err();
  const std::string port = std::to_string(taken);

  Simulator second({"--port", port});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_FALSE(second
                   .WaitForMatch(std::regex("kestrane-sim: cannot listen on 127\\.0\\.0\\.1:" + port +
                                            ": Address already in use"))
                   .empty())
      << second.Err();

  Simulator without({"--port", port, "--no-offset-server"});
  without.Write("offsets\nquit\n");
  EXPECT_EQ(without.Wait(), 0);
  // Everything it said, up to its start-up line, and no listener in it.
  ASSERT_FALSE(without.WaitForMatch(std::regex("type 'help' for commands")).empty()) << without.Err();
  EXPECT_EQ(without.Err().find("offsets:"), std::string::npos) << without.Err();
}

}  // namespace
