// KestraneBoeing and KestraneAirbus as programs: each starts, and a quit
// signal from a terminal or a launcher closes it the way the close box does,
// saving its settings in its own section.
#include <csignal>
#include <filesystem>

#include "common/testing/childprocess.h"
#include "display/tests/displaytest.h"

namespace display::testing {
namespace {

struct Program {
  const char* name;
  const char* section;
};

class ProgramTest : public DisplayTest, public ::testing::WithParamInterface<Program> {};

INSTANTIATE_TEST_SUITE_P(BothUnits, ProgramTest,
                         ::testing::Values(Program{"KestraneBoeing", "[KSTRN-Boeing]\n"},
                                           Program{"KestraneAirbus", "[KSTRN-Airbus]\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ProgramTest, QuitSignalsCloseTheWindowAndSaveTheSettings) {
  for (int signal : {SIGTERM, SIGINT}) {
    std::filesystem::remove(ConfigFile());
    common::testing::ChildProcess program(GetParam().name, {},
                                          {.environment = {"XDG_CONFIG_HOME=" + folder.Path().string(),
                                                           "KESTRANE_SERVER=127.0.0.1:1", "QT_QPA_PLATFORM=offscreen",
                                                           // Its trace says the first poll's status once the
                                                           // window's timer runs.
                                                           "KESTRANE_DEBUG_OUTPUT=1"}});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForOutput("Status: No FSUIPC Connection\n", std::chrono::seconds(20)))
        << "signal " << signal << "\n"
        << program.Output();
    // Running: it has not exited by itself.
    EXPECT_TRUE(program.Running());
    program.Signal(signal);
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0) << "signal " << signal;
    const std::string config = ReadConfig();
    EXPECT_NE(config.find(GetParam().section), std::string::npos) << "signal " << signal << "\n" << config;
    EXPECT_NE(config.find("TimerPeriod=20\n"), std::string::npos) << "signal " << signal << "\n" << config;
  }
}

TEST_F(ProgramTest, ExplainsItselfWithoutAWindowSystemAndRefusesUnknownOptions) {
  const struct {
    std::vector<std::string> arguments;
    std::string platform;  // QT_QPA_PLATFORM; empty, with no DISPLAY: no window system at all
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--help"}, "", 0, "usage: KestraneBoeing [--help | --version]", ""},
      {{"--version"}, "", 0, "KestraneBoeing ", ""},
      {{"--no-such-option"}, "offscreen", 2, "", "KestraneBoeing: Unknown option 'no-such-option'.\nusage: "},
      // Qt's own option is taken by Qt, and the help still answered.
      {{"-platform", "offscreen", "--help"}, "", 0, "usage: KestraneBoeing", ""},
  };
  for (const auto& c : cases) {
    common::testing::ChildProcess program(
        "KestraneBoeing", c.arguments,
        {.environment = {"QT_QPA_PLATFORM=" + c.platform,
                         "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + folder.Path().string()}});
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Wait(std::chrono::seconds(20)), c.exitCode) << c.arguments[0] << "\n" << program.Output();
    EXPECT_EQ(program.Out().rfind(c.out, 0), 0u) << c.arguments[0] << "\n" << program.Out();
    // Qt may say something of its own first (no runtime folder set).
    EXPECT_NE(program.Err().find(c.err), std::string::npos) << c.arguments[0] << "\n" << program.Err();
  }
}

}  // namespace
}  // namespace display::testing
