// The gauge as a user meets it: kestrane-sim loading an aircraft of the
// bundled folder, driven through its console, and kestrane-probe reading and
// pressing over the network link.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"
#include "common/testing/waituntil.h"
#include "platform/exchange/exchangeblock.h"

namespace {

using common::testing::BuildPath;
using common::testing::ChildProcess;

// An offset as the probe takes it on its command line.
std::string Hex(uint16_t offset) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", offset);
  return text;
}
const std::string GaugeId = Hex(exchange::GaugeId.offset);

// kestrane-sim with its console on a pipe; it takes any free port and says
// which, so no two tests race for one.
class Simulator : public ChildProcess {
 public:
  explicit Simulator(const std::string& aircraft)
      : ChildProcess("kestrane-sim", {"--root", BuildPath("simroot").string(), "--aircraft", aircraft, "--port", "0"}) {
  }
  void Command(const std::string& line) { Write(line + "\n"); }
};

class ProgramTest : public ::testing::Test {
 protected:
  // Points the probe at the port the simulator took.
  bool Connect(Simulator& sim) {
    port_ = sim.WaitForPort(std::chrono::seconds(10));
    return port_ != 0;
  }

  // kestrane-probe's standard output; empty when it failed.
  std::string Probe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--server", "127.0.0.1:" + std::to_string(port_)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ChildProcess probe("kestrane-probe", all);
    return probe.Wait() == 0 ? probe.Out() : "";
  }

  // Asks again until the answer holds what is expected: the simulator runs
  // on its own clock.
  static bool Eventually(const std::function<bool()>& check) {
    return common::testing::WaitUntil(check, std::chrono::seconds(15), std::chrono::milliseconds(50));
  }
  bool ProbeShows(const std::vector<std::string>& arguments, const std::string& text) {
    return Eventually([&] { return Probe(arguments).find(text) != std::string::npos; });
  }
  // The bottom line of `screen`: the row before the closing border; none
  // when the probe failed or printed no screen, so an empty line is never
  // mistaken for a failure.
  std::optional<std::string> BottomLine(const std::string& layout) {
    std::string screen = Probe({"screen", "--layout", layout});
    size_t end = screen.rfind("\n+");
    size_t start = screen.rfind("\n|", end == std::string::npos ? 0 : end - 1);
    if (end == std::string::npos || start == std::string::npos) return std::nullopt;
    std::string row = screen.substr(start + 2, end - start - 2);
    return row.substr(0, row.find('|'));
  }
  bool BottomLineIs(const std::string& layout, const std::string& text) {
    return Eventually([&] {
      const auto row = BottomLine(layout);
      return row && row->substr(0, row->find_last_not_of(' ') + 1) == text;
    });
  }

  uint16_t port_ = 0;
};

TEST_F(ProgramTest, TheBoeingCduAsAPilotSeesIt) {
  Simulator sim("Kestrane 737-800");
  ASSERT_TRUE(Connect(sim)) << sim.Output();
  ASSERT_TRUE(ProbeShows({"read", GaugeId, "4", "--as", "u32"}, "3735928559")) << sim.Output();
  EXPECT_EQ(Probe({"read", Hex(exchange::GaugeStatus.offset), "1"}), "01\n");

  Probe({"type", "HELLO"});
  EXPECT_TRUE(BottomLineIs("boeing", "HELLO"));
  Probe({"press", "DEL"});
  EXPECT_TRUE(BottomLineIs("boeing", ""));
  Probe({"press", "DEL"});
  EXPECT_TRUE(BottomLineIs("boeing", "DELETE"));

  sim.Command("unload");
  EXPECT_TRUE(ProbeShows({"read", GaugeId, "4", "--as", "u32"}, "0\n"));
  sim.Command("vars");
  EXPECT_TRUE(Eventually([&] { return sim.Out().find("KSTRN_PRESENCE=0") != std::string::npos; })) << sim.Output();
}

// The message line has room for FPLN EXPORTED only: the simulator's log
// says where the file went.
TEST_F(ProgramTest, AnExportSaysInTheSimulatorsLogWhereTheFileWent) {
  Simulator sim("Kestrane 737-800");
  ASSERT_TRUE(Connect(sim)) << sim.Output();
  sim.Command("flightplan KSEA to KPDX");
  ASSERT_TRUE(ProbeShows({"read", GaugeId, "4", "--as", "u32"}, "3735928559")) << sim.Output();
  Probe({"press", "RTE"});
  // SAVE <ROUTE (4L) exports once the FMC has mirrored the plan.
  ASSERT_TRUE(Eventually([&] {
    Probe({"press", "4L"});
    return BottomLine("boeing") == std::optional<std::string>("FPLN EXPORTED           ");
  })) << sim.Output();
  const std::string file = (sim.Home() / "Documents/Flight Simulator X Files/KSTRN-KSEA to KPDX.pln").string();
  EXPECT_FALSE(common::testing::ReadFileBytes(file).empty());
  EXPECT_TRUE(Eventually([&] { return sim.Err().find("flight plan exported to " + file + "\n") != std::string::npos; }))
      << sim.Err();
}

TEST_F(ProgramTest, TheAirbusMcduStartsOnItsMenu) {
  Simulator sim("Kestrane A320");
  ASSERT_TRUE(Connect(sim)) << sim.Output();
  ASSERT_TRUE(ProbeShows({"read", GaugeId, "4", "--as", "u32"}, "3405691582")) << sim.Output();
  EXPECT_TRUE(BottomLineIs("airbus", "SELECT DESIRED SYSTEM"));
  EXPECT_NE(Probe({"screen", "--layout", "airbus"}).find("MENU"), std::string::npos);
  Probe({"press", "1L", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", ""));
  Probe({"press", "CLR", "--layout", "airbus"});
  EXPECT_TRUE(BottomLineIs("airbus", "DEL"));
}

}  // namespace
