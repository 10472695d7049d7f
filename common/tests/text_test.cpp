/*
 * Tests the single-byte text helpers: trimming every C-locale blank, ASCII-only case changes, and
 * case-insensitive comparison that leaves Latin-1 and UTF-8 bytes as they are.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimDropsEveryKindOfBlankAtBothEnds) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  KSEA \t", "KSEA"}, {"\r\n\f\vA B\r\n", "A B"}, {"", ""}, {" \t ", ""}, {"x", "x"},
  };
  // The text is printed in quotes on failure so that leading or trailing blanks stay visible.
  for (const auto& [text, expected] : cases) EXPECT_EQ(common::Trim(text), expected) << "'" << text << "'";
}

TEST(Text, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(common::Upper("ksea rw16l-1"), "KSEA RW16L-1");
  // The Latin-1 byte \xE9 and the UTF-8 pair \xC3\xA9 pass through unchanged; only the bytes a to
  // z change.
  EXPECT_EQ(common::Upper("caf\xE9 \xC3\xA9"), "CAF\xE9 \xC3\xA9");
  EXPECT_EQ(common::Upper(""), "");
  EXPECT_EQ(common::Lower("KestraneData!FMC 7"), "kestranedata!fmc 7");
  EXPECT_EQ(common::Lower("CAF\xC9"), "caf\xC9");
}

TEST(Text, EqualIgnoringCaseFoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  // '@' and '`', like '[' and '{', differ by the same 0x20 as upper and lower case, but they are
  // not letters and must not fold.
  const Case cases[] = {
      {"Window00", "WINDOW00", true}, {"gauge00", "Gauge00", true}, {"", "", true},
      {"Window0", "Window00", false}, {"@[", "`{", false},          {"CAF\xC9", "caf\xE9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(common::EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
