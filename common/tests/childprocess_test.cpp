// The child-process helper on the shell: what the tests of every room rely
// on when they start a program.
#include "common/testing/childprocess.h"

#include <signal.h>

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"

namespace common::testing {
namespace {

using std::chrono::milliseconds;

TEST(ChildProcess, KeepsTheStreamsApartAndInOrderAndGivesTheExitCode) {
  ChildProcess child("/bin/sh", {"-c", "echo one; echo two >&2; echo three; exit 3"});
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Wait(), 3);
  EXPECT_EQ(child.Out(), "one\nthree\n");
  EXPECT_EQ(child.Err(), "two\n");
  // Only the length of the combined text is checked, since the order between the two streams
  // depends on which poll round saw each line.
  EXPECT_EQ(child.Output().size(), std::string("one\ntwo\nthree\n").size());
}

TEST(ChildProcess, RunsInAHomeOfItsOwnWithTheGivenEnvironment) {
  ::setenv("KESTRANE_LIBRARY_PATH", "/somewhere", 1);
  ChildProcess child("/bin/sh", {"-c", "echo $HOME; echo $XDG_CONFIG_HOME; echo $EXTRA; echo x$KESTRANE_LIBRARY_PATH"},
                     {.environment = {"EXTRA=given"}});
  ::unsetenv("KESTRANE_LIBRARY_PATH");
  ASSERT_EQ(child.Wait(), 0);
  const std::string home = child.Home().string();
  // The child's home is a fresh temporary folder, not this process's HOME.
  EXPECT_NE(home, std::getenv("HOME") ? std::getenv("HOME") : "");
  EXPECT_EQ(child.Out(), home + "\n" + home + "/.config\ngiven\nx\n");

  // A home the test names, and a variable of the home replaced.
  TempFolder folder;
  // An extra entry beats the home's own value: HOME is the named folder, while XDG_CONFIG_HOME is
  // /config.
  ChildProcess named("/bin/sh", {"-c", "echo $HOME $XDG_CONFIG_HOME"},
                     {.environment = {"XDG_CONFIG_HOME=/config"}, .home = folder.Path()});
  ASSERT_EQ(named.Wait(), 0);
  EXPECT_EQ(named.Out(), folder.Path().string() + " /config\n");
}

TEST(ChildProcess, TakesInputGivenAtOnceOrLineByLine) {
  ChildProcess given("/bin/cat", {}, {.input = "all at once\n"});
  EXPECT_EQ(given.Wait(), 0);
  EXPECT_EQ(given.Out(), "all at once\n");

  ChildProcess console("/bin/cat", {});
  // The second line is written only after cat has echoed the first, and closing the input lets cat
  // end with code 0.
  console.Write("first\n");
  EXPECT_TRUE(console.WaitForOutput("first\n", milliseconds(5000)));
  console.Write("second\n");
  console.CloseInput();
  EXPECT_EQ(console.Wait(), 0);
  EXPECT_EQ(console.Out(), "first\nsecond\n");
  // CloseInput already set input_ to -1, so Write returns without writing.
  console.Write("to nobody\n");  // neither blocks nor ends the test
}

TEST(ChildProcess, WaitsForTextPastWhatEarlierWaitsFound) {
  // exec sleep keeps the child alive with its output open, so the third wait sits out its 100 ms
  // instead of returning on closed_.
  ChildProcess child("/bin/sh", {"-c", "echo ready; echo ready; exec sleep 30"});
  EXPECT_TRUE(child.WaitForOutput("ready", milliseconds(5000)));
  EXPECT_TRUE(child.WaitForOutput("ready", milliseconds(5000)));
  EXPECT_FALSE(child.WaitForOutput("ready", milliseconds(100)));
  // A pattern is looked for in everything it said.
  const auto match = child.WaitForMatch(std::regex("(r)eady"), milliseconds(100));
  ASSERT_EQ(match.size(), 2u);
  EXPECT_EQ(match[1], "r");
}

TEST(ChildProcess, ReportsThePortItsServerTook) {
  // The line goes to standard error; WaitForPort searches the combined output, so it is still
  // found.
  ChildProcess child("/bin/sh", {"-c", "echo 'offsets: listening on 127.0.0.1:43210' >&2; exec sleep 30"});
  EXPECT_EQ(child.WaitForPort(milliseconds(5000)), 43210);
  // This child exits at once, so closed_ ends the wait well before the 5 s pass.
  ChildProcess silent("/bin/sh", {"-c", "echo started"});
  EXPECT_EQ(silent.WaitForPort(milliseconds(5000)), 0);
}

TEST(ChildProcess, NeverBlocksAChildThatWritesMuch) {
  // Far more than a pipe holds, before the line the test waits for.
  ChildProcess child("/bin/sh", {"-c", "head -c 2000000 /dev/zero | tr '\\0' x; echo; echo done; exec sleep 30"});
  EXPECT_TRUE(child.WaitForOutput("done\n", milliseconds(20000)));
  EXPECT_EQ(child.Out().size(), 2000000u + 6);
}

TEST(ChildProcess, EndsBySignalKillOrTimeout) {
  ChildProcess signalled("/bin/sleep", {"30"});
  EXPECT_TRUE(signalled.Running());
  signalled.Signal(SIGTERM);
  // Ended by the signal, the child gets 128 + SIGTERM as its code, and Running is false after the
  // reap.
  EXPECT_EQ(signalled.Wait(), 128 + SIGTERM);
  EXPECT_FALSE(signalled.Running());

  ChildProcess killed("/bin/sleep", {"30"});
  const pid_t pid = killed.Pid();
  killed.Kill();
  EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
  // Kill reaped the child, so kill with signal 0 finds no process with that pid.
  EXPECT_NE(::kill(pid, 0), 0) << "still there after Kill";

  ChildProcess slow("/bin/sleep", {"30"});
  // With 100 ms against sleep 30, Wait times out, kills the child and returns -1; the cleared pid_
  // then makes Started false.
  EXPECT_EQ(slow.Wait(milliseconds(100)), -1);
  EXPECT_FALSE(slow.Started());
}

TEST(ChildProcess, AMissingProgramNeverStarts) {
  // A name without a slash resolves under the build tree's bin/, where no such program exists, so
  // the spawn fails and Wait returns the initial -1.
  ChildProcess missing("no-such-program-of-this-build", {});
  EXPECT_FALSE(missing.Started());
  EXPECT_EQ(missing.Wait(), -1);
}

}  // namespace
}  // namespace common::testing
