// KestraneBoeing as a program: it starts, and a quit signal from a terminal
// or a launcher closes it the way the close box does, saving its settings.
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <filesystem>

#include "display/tests/displaytest.h"

namespace display::testing {
namespace {

class ProgramTest : public DisplayTest {};

TEST_F(ProgramTest, QuitSignalsCloseTheWindowAndSaveTheSettings) {
  for (int signal : {SIGTERM, SIGINT}) {
    std::filesystem::remove(ConfigFile());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path().string()));
    environment.insert("KESTRANE_SERVER", "127.0.0.1:1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(std::string(std::getenv("KESTRANE_BUILD_DIR")) +
                                         "/bin/KestraneBoeing"));
    ASSERT_TRUE(program.waitForStarted(10000));
    // Running: it has not exited by itself.
    EXPECT_FALSE(program.waitForFinished(1500));
    ::kill(pid_t(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(10000)) << "signal " << signal;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string config = ReadConfig();
    EXPECT_NE(config.find("[KSTRN-Boeing]\n"), std::string::npos) << "signal " << signal;
    EXPECT_NE(config.find("TimerPeriod=20\n"), std::string::npos) << "signal " << signal;
  }
}

}  // namespace
}  // namespace display::testing
