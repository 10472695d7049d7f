// KestraneBoeing as a program: it starts, and a quit signal from a terminal
// or a launcher closes it the way the close box does, saving its settings.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <filesystem>

#include "display/tests/displaytest.h"

namespace display::testing {
namespace {

class ProgramTest : public DisplayTest {};

// Reads the program's trace until it holds `line`, for at most 20 s; false
// when it never does or the program ends first.
bool WaitForTrace(QProcess& program, const char* line) {
  QByteArray trace;
  QElapsedTimer waited;
  waited.start();
  while (!trace.contains(line) && waited.elapsed() < 20000 && program.state() == QProcess::Running) {
    program.waitForReadyRead(100);
    trace += program.readAll();
  }
  return trace.contains(line);
}

TEST_F(ProgramTest, QuitSignalsCloseTheWindowAndSaveTheSettings) {
  for (int signal : {SIGTERM, SIGINT}) {
    std::filesystem::remove(ConfigFile());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path().string()));
    environment.insert("KESTRANE_SERVER", "127.0.0.1:1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Its trace says the first poll's status once the window's timer runs.
    environment.insert("KESTRANE_DEBUG_OUTPUT", "1");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromStdString(std::string(std::getenv("KESTRANE_BUILD_DIR")) + "/bin/KestraneBoeing"));
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(WaitForTrace(program, "Status: No FSUIPC Connection\n")) << "signal " << signal;
    // Running: it has not exited by itself.
    EXPECT_EQ(program.state(), QProcess::Running);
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
