/*
 * Tests how a Problem renders as text, and that Parsed holds either a value or a Problem and
 * converts to bool to match.
 */
#include "common/problem.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using common::Parsed;
using common::Problem;

TEST(Problem, TextNamesWhatThereIsOfPathAndLine) {
  const struct {
    Problem problem;
    const char* text;
  } cases[] = {
      {{"panel.cfg", 3, "no gauge 'X'"}, "panel.cfg:3: no gauge 'X'"},
      {{"panel.cfg", 0, "cannot read: No such file or directory"}, "panel.cfg: cannot read: No such file or directory"},
      {{"", 12, "unterminated comment"}, "line 12: unterminated comment"},
      {{"", 0, "bad magic"}, "bad magic"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem.Text(), c.text);
}

TEST(Parsed, HoldsTheValueOrTheProblem) {
  Parsed<std::string> value = std::string("key");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, "key");
  EXPECT_EQ(value->size(), 3u);

  const Parsed<std::string> problem = Problem{"key.txt", 0, "the key file is empty"};
  ASSERT_FALSE(problem);
  EXPECT_EQ(problem.problem().Text(), "key.txt: the key file is empty");

  // A reader whose value may be absent: nothing found is no problem.
  const Parsed<std::optional<int>> none = std::nullopt;
  // The Parsed is true because it holds a value, the empty optional, and *none is that optional,
  // which is false.
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

}  // namespace
