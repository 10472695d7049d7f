/*
 * Table tests of the number parsers: each text is either taken whole as a number of the requested
 * type or refused with nullopt.
 */
#include "common/numberparse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct DoubleCase {
  std::string_view text;
  std::optional<double> expected;
};

TEST(NumberParse, DoubleTakesTheWholeTextOrNothing) {
  // Refused: empty or sign-only texts, two signs, any surrounding space, trailing characters, inf
  // and nan, a value too large for a double such as 1e999, hex, and a decimal comma.
  const DoubleCase cases[] = {
      {"12.5", 12.5},        {"-0.25", -0.25},        {"+3", 3.0},
      {"1e3", 1000.0},       {"", std::nullopt},      {"+", std::nullopt},
      {"+-1", std::nullopt}, {"++1", std::nullopt},   {" 1", std::nullopt},
      {"1 ", std::nullopt},  {"1.5x", std::nullopt},  {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1e999", std::nullopt}, {"0x10", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const DoubleCase& c : cases) EXPECT_EQ(common::ParseDouble(c.text), c.expected) << "'" << c.text << "'";
}

struct IntegerCase {
  std::string_view text;
  std::optional<int64_t> decimal;
  std::optional<int64_t> decimalOrHex;
};

TEST(NumberParse, IntegersInDecimalAndAfterHexPrefix) {
  // ParseDecimalOrHex takes a 0x or 0X prefix with digits of either case, which ParseInteger
  // refuses; neither takes a bare prefix, a sign after the prefix, a fraction, or
  // 9223372036854775808, one past the largest int64_t.
  const IntegerCase cases[] = {
      {"42", 42, 42},
      {"-7", -7, -7},
      {"+7", 7, 7},
      {"0x1F", std::nullopt, 31},
      {"0X503a", std::nullopt, 0x503A},
      {"0x", std::nullopt, std::nullopt},
      {"0x-1", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+-3", std::nullopt, std::nullopt},
      {"12 ", std::nullopt, std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(common::ParseInteger<int64_t>(c.text), c.decimal) << "'" << c.text << "'";
    EXPECT_EQ(common::ParseDecimalOrHex<int64_t>(c.text), c.decimalOrHex) << "'" << c.text << "'";
  }
}

TEST(NumberParse, IntegersOutsideTheTypeAreRefused) {
  // The bounds come from the target type: 65535 fits uint16_t and 65536 does not, an unsigned type
  // refuses "-1" instead of wrapping, and -2147483649 is one below the smallest int where int has
  // 32 bits.
  EXPECT_EQ(common::ParseInteger<uint16_t>("65535"), uint16_t{65535});
  EXPECT_EQ(common::ParseInteger<uint16_t>("65536"), std::nullopt);
  EXPECT_EQ(common::ParseInteger<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(common::ParseInteger<int>("-2147483649"), std::nullopt);
}

}  // namespace
