// The command line of the programs with a window: --help and --version are
// answered before the application object, anything left after Qt took its
// own options is refused with the usage and 2.
#include <gtest/gtest.h>

#include <optional>

#include "common/version.h"
#include "display/shell/commandline.h"

namespace display {
namespace {

const ProgramText Text{"KestraneTest", "Tests the command line. It has a second sentence."};

TEST(CommandLine, AnswersHelpAndVersionBeforeTheApplicationAndRefusesTheRestAfterIt) {
  const struct {
    QStringList arguments;
    std::optional<int> answered;  // AnswerHelpOrVersion, before the application object
    std::optional<int> refused;   // RefuseUnknownArguments, on what Qt left
    const char* printed;          // the start of what the deciding call printed
  } cases[] = {
      {{}, std::nullopt, std::nullopt, ""},
      {{"--help"}, 0, 0, "usage: KestraneTest [--help | --version]"},
      {{"-h"}, 0, 0, "usage: KestraneTest"},
      {{"--version"}, 0, 0, "KestraneTest "},
      // Qt's own option: left for the application object, which takes it
      // out, so it reaches the second call only in this table.
      {{"-platform", "offscreen"}, std::nullopt, 2, "KestraneTest: Unknown option 'platform'."},
      {{"--verbose"}, std::nullopt, 2, "KestraneTest: Unknown option 'verbose'.\nusage: KestraneTest"},
      {{"--help", "--verbose"}, std::nullopt, 2, "KestraneTest: Unknown option 'verbose'."},
      {{"settings.cfg"}, std::nullopt, 2, "KestraneTest: unexpected argument 'settings.cfg'\nusage: KestraneTest"},
  };
  for (const auto& c : cases) {
    const QStringList arguments = QStringList{"/usr/bin/KestraneTest"} + c.arguments;
    const QString line = c.arguments.join(' ');
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AnswerHelpOrVersion(arguments, Text), c.answered) << line.toStdString();
    const std::string answeredOut = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RefuseUnknownArguments(arguments, Text), c.refused) << line.toStdString();
    const std::string refusedOut = ::testing::internal::GetCapturedStdout();
    const std::string refusedErr = ::testing::internal::GetCapturedStderr();
    const std::string& printed = c.answered ? answeredOut : c.refused == 2 ? refusedErr : refusedOut;
    EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << line.toStdString() << ":\n" << printed;
    if (!c.answered && !c.refused) {
      EXPECT_EQ(answeredOut + refusedOut + refusedErr, "");
    }
  }
}

TEST(CommandLine, VersionIsTheTreesAndHelpFillsItsLines) {
  ::testing::internal::CaptureStdout();
  AnswerHelpOrVersion({"KestraneTest", "--version"}, Text);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("KestraneTest ") + common::Version() + "\n");

  const ProgramText longText{"KestraneTest",
                             "word word word word word word word word word word word word word "
                             "word word word word word word word word word word word word word"};
  const QStringList lines = HelpText(longText).split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[2], QString("word ").repeated(15).trimmed());  // 74 columns: a 16th word would pass 78
  EXPECT_EQ(lines[3], QString("word ").repeated(11).trimmed());
}

}  // namespace
}  // namespace display
