// kestrane-sim run as a program, as a user runs it: arguments, standard
// input, signals, exit codes, and the test gauge's log of its callbacks.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/testing/childprocess.h"
#include "common/testing/simroot.h"
#include "common/testing/waituntil.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using common::testing::ChildProcess;
using common::testing::ReadFileBytes;
using common::testing::SimRoot;

// One line of the gauge log. The instance is kept as the pointer text the gauge printed, so it
// only tells apart the instances within one run.
struct Call {
  std::string instance;
  int code;
  double timeSeconds;
};

std::vector<Call> ReadLog(const fs::path& path) {
  std::vector<Call> calls;
  std::istringstream lines(ReadFileBytes(path));
  Call call;
  while (lines >> call.instance >> call.code >> call.timeSeconds) calls.push_back(call);
  return calls;
}

// No offset server: the tests must not need (or take) its fixed port; and
// any free port for it when asked to serve, so runs in parallel never collide.
std::vector<std::string> WithoutServer(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"--no-offset-server"};
  // An explicit --port from the caller wins. Otherwise "--port 0" is added ahead of the caller's
  // own arguments.
  if (std::find(arguments.begin(), arguments.end(), "--port") == arguments.end())
    all.insert(all.end(), {"--port", "0"});
  all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}

// The simulator with `folder` for its home, the test gauge's log there, and
// `input` for its console.
class SimProcess : public ChildProcess {
 public:
  // With the folder as home, what the simulator writes under its home, such as the registry.ini
  // checked below, stays inside the test's work folder. The log path given in the environment is
  // the file Calls() reads.
  SimProcess(const fs::path& folder, const std::vector<std::string>& arguments, const std::string& input)
      : ChildProcess("kestrane-sim", WithoutServer(arguments),
                     {.environment = {"KESTRANE_TEST_GAUGE_LOG=" + (folder / "calls.log").string()},
                      .home = folder,
                      .input = input}) {}
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.AddTestModule("TestGauge", "TestGauge");
    // The two Recorder entries, one in each section, give the two instances the tests expect.
    // gauge01=Missing!Dial is the third line of this panel text, which is the "panel.cfg:3"
    // problem the first test looks for.
    root.AddAircraft("Jet", "Test Jet",
                     "[Window00]\ngauge00=TestGauge!Recorder, 0, 0\ngauge01=Missing!Dial, 0, 0\n"
                     "[VCockpit01]\ngauge00=TestGauge!Recorder, 0, 0\n");
    work = root.Path() / "work";
    fs::create_directories(work);
  }
  std::vector<Call> Calls() const { return ReadLog(work / "calls.log"); }
  std::map<std::string, std::vector<int>> CodesByInstance() const {
    std::map<std::string, std::vector<int>> codes;
    // Groups codes by instance, in call order. Each key is created by its first push_back, so no
    // sequence is empty and back() is defined.
    for (const Call& call : Calls()) codes[call.instance].push_back(call.code);
    return codes;
  }
  // Both recorder instances of the panel were told they are unloaded, last.
  void ExpectBothInstancesUnloadedLast() const {
    const auto codes = CodesByInstance();
    EXPECT_EQ(codes.size(), 2u) << "the gauge log has calls from " << codes.size() << " instance(s)";
    for (const auto& [instance, sequence] : codes) EXPECT_EQ(sequence.back(), 15) << instance;
  }

  SimRoot root;
  fs::path work;
};

TEST_F(ProgramTest, RunsFramesThenUnloadsEveryInstanceAndExits) {
  SimProcess sim(work, {"--root", root.Path().string(), "--aircraft", "Test Jet", "--rate", "200", "--frames", "5"},
                 "");
  EXPECT_EQ(sim.Wait(), 0) << sim.Err();

  const auto codes = CodesByInstance();
  ASSERT_EQ(codes.size(), 2u) << sim.Err();
  for (const auto& [instance, sequence] : codes) {
    // Each instance gets one call before the frames, four calls in each of five frames, and one
    // call after: 1 + 20 + 1 = 22.
    ASSERT_EQ(sequence.size(), 1u + 5 * 4 + 1);
    EXPECT_EQ(sequence.front(), 14);
    EXPECT_EQ(sequence.back(), 15);
    // Entries 1 to 4 are the first frame's four calls, in this order.
    EXPECT_EQ(std::vector<int>(sequence.begin() + 1, sequence.begin() + 5), (std::vector<int>{4, 5, 8, 9}));
  }
  // Each frame moves the time on by 1/rate.
  std::vector<double> times;
  for (const Call& call : Calls()) {
    if (call.code == 4) times.push_back(call.timeSeconds);
  }
  // Code 4 comes once per frame for each of the two instances, so there are 5 × 2 = 10. At rate
  // 200 a frame is 1/200 = 0.005 s, so the first is 0.005 and the last, in frame five, is 5 ×
  // 0.005 = 0.025.
  ASSERT_EQ(times.size(), 10u);
  EXPECT_NEAR(times[0], 0.005, 1e-9);
  EXPECT_NEAR(times[9], 0.025, 1e-9);

  EXPECT_NE(sim.Out().find("loaded 'Test Jet': 2 gauge instances from 1 module, 1 problem (see above)"),
            std::string::npos);
  EXPECT_NE(sim.Err().find("Jet/panel/panel.cfg:3: gauge module not found: "), std::string::npos) << sim.Err();
  // Recorded where an installer would record the simulator folder.
  EXPECT_NE(
      ReadFileBytes(work / ".config/kestrane/registry.ini").find("SetupPath=" + fs::canonical(root.Path()).string()),
      std::string::npos);
}

TEST_F(ProgramTest, PausedStartKeepsTheTimeStill) {
  SimProcess sim(
      work, {"--root", root.Path().string(), "--aircraft", "Test Jet", "--rate", "200", "--frames", "3", "--paused"},
      "");
  EXPECT_EQ(sim.Wait(), 0);
  ASSERT_FALSE(Calls().empty());
  // The comparison is exact: while paused, every call must see a time of zero, not merely a small
  // one.
  for (const Call& call : Calls()) EXPECT_EQ(call.timeSeconds, 0.0);
}

TEST_F(ProgramTest, AnswersConsoleCommandsAndQuits) {
  // There is no --aircraft here, so the aircraft is loaded and unloaded through console lines, and
  // quit must end the run with exit code 0.
  SimProcess sim(work, {"--root", root.Path().string(), "--rate", "100"},
                 "load Test Jet\npause\nvars\nvar KSTRN_PRESENCE 1\nunload\nstatus\nquit\n");
  EXPECT_EQ(sim.Wait(), 0);
  const std::string out = sim.Out();
  for (const char* answer : {"loaded 'Test Jet'", "paused at ", "no named variables", "KSTRN_PRESENCE=1",
                             "unloaded 'Test Jet'", "; no aircraft;", "quitting"}) {
    EXPECT_NE(out.find(answer), std::string::npos) << answer << " not in:\n" << out;
  }
  ExpectBothInstancesUnloadedLast();
}

TEST_F(ProgramTest, EndOfInputDoesNotStopItButATerminationSignalDoes) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // The gauge appends to the log, so the previous signal's log is removed first. Otherwise its
    // calls would count toward this run.
    fs::remove(work / "calls.log");
    SimProcess sim(work, {"--root", root.Path().string(), "--aircraft", "Test Jet", "--rate", "100"}, "status\n");
    // Standard input ends at once; the simulator must keep calling gauges.
    common::testing::WaitUntil([&] { return Calls().size() >= 100; }, std::chrono::seconds(20),
                               std::chrono::milliseconds(20));
    ASSERT_GE(Calls().size(), 100u);
    sim.Signal(signal);
    // Either signal must still end the program with exit code 0, with both instances unloaded.
    EXPECT_EQ(sim.Wait(), 0);
    ExpectBothInstancesUnloadedLast();
  }
}

TEST_F(ProgramTest, BadArgumentsExitTwoWithUsageAndAMissingFolderExitsOne) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--rate", "fast"}, 2, "kestrane-sim: --rate needs frames per second from 1 to 1000\nusage: kestrane-sim"},
      {{"--what"}, 2, "kestrane-sim: unknown argument '--what'\nusage: kestrane-sim"},
      {{"--root", "/nonexistent/simroot"}, 1, "kestrane-sim: simulator folder not found: /nonexistent/simroot\n"},
  };
  for (const auto& c : cases) {
    SimProcess sim(work, c.arguments, "");
    EXPECT_EQ(sim.Wait(), c.exitCode);
    // rfind from position 0 can only match at the start, so this checks that standard error begins
    // with the message.
    EXPECT_EQ(sim.Err().rfind(c.message, 0), 0u) << sim.Err();
  }
  SimProcess help(work, {"--help"}, "");
  EXPECT_EQ(help.Wait(), 0);
  EXPECT_EQ(help.Out().rfind("usage: kestrane-sim", 0), 0u);
  SimProcess version(work, {"--version"}, "");
  EXPECT_EQ(version.Wait(), 0);
  EXPECT_EQ(version.Out().rfind("kestrane-sim ", 0), 0u) << version.Out();
  // The only newline is the last character, so the version output is exactly one line.
  EXPECT_EQ(version.Out().find('\n'), version.Out().size() - 1) << version.Out();
}

}  // namespace
}  // namespace sim
