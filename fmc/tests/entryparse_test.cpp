/*
 * Checks the helpers that read scratchpad entries: splitting at a separator, reading the number at
 * the front of a piece, reading one coordinate piece and telling a latitude/longitude pair apart
 * from other entries. Each helper is called with direct inputs and compared with literal results,
 * and the edge cases are included: empty text, separators only, signs, trailing junk, overflow and
 * values that are not finite.
 */
#include "fmc/core/entryparse.h"

#include <gtest/gtest.h>

namespace fmc {
namespace {

TEST(SplitEntry, DropsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // Spaces inside a piece are kept; only runs of the separator are dropped, so leading, trailing
  // and doubled separators leave no empty strings.
  EXPECT_EQ(SplitEntry("ABC/090/12.5", "/"), (Pieces{"ABC", "090", "12.5"}));
  EXPECT_EQ(SplitEntry("N47 30/W122", "/"), (Pieces{"N47 30", "W122"}));
  EXPECT_EQ(SplitEntry("//ABC//", "/"), (Pieces{"ABC"}));
  EXPECT_EQ(SplitEntry("//", "/"), Pieces{});
  EXPECT_EQ(SplitEntry("", "/"), Pieces{});
}

TEST(ReadLeadingNumber, ReadsLikeTheScratchpadReaders) {
  EXPECT_EQ(ReadLeadingInt("090"), 90);
  // Leading spaces and a plus sign are skipped, and reading stops at the first non-digit, so "+5x"
  // gives 5.
  EXPECT_EQ(ReadLeadingInt("  +5x"), 5);
  EXPECT_EQ(ReadLeadingInt("-10"), -10);
  EXPECT_EQ(ReadLeadingInt("X1"), std::nullopt);
  EXPECT_EQ(ReadLeadingInt("-"), std::nullopt);
  EXPECT_EQ(ReadLeadingInt(""), std::nullopt);
  // A value too large for an int gives no result instead of a wrapped or clamped number.
  EXPECT_EQ(ReadLeadingInt("99999999999"), std::nullopt);

  EXPECT_EQ(ReadLeadingDouble("12.5"), 12.5);
  EXPECT_EQ(ReadLeadingDouble(" 3X"), 3.0);
  EXPECT_EQ(ReadLeadingDouble(".5"), 0.5);
  EXPECT_EQ(ReadLeadingDouble("-1"), -1.0);
  EXPECT_EQ(ReadLeadingDouble("X"), std::nullopt);
  // The text nan and inf and an overflow to infinity are all refused, so only finite numbers come
  // back.
  EXPECT_EQ(ReadLeadingDouble("nan"), std::nullopt);
  EXPECT_EQ(ReadLeadingDouble("inf"), std::nullopt);
  EXPECT_EQ(ReadLeadingDouble("1e999"), std::nullopt);
}

TEST(CoordinatePiece, DegreesAndOptionalMinutes) {
  struct Case {
    const char* piece;
    char negative;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"N47 30", 'S', 47.5},        {"N47", 'S', 47.0},
      {"W122 30", 'W', -122.5},     {"S33 56.5", 'S', -(33 + 56.5 / 60)},
      {"E151 10.2", 'W', 151.17},   {"N47 3X", 'S', 47.05},  // the leading number of the minutes only
      {"N47 X", 'S', std::nullopt}, {"N-47", 'S', std::nullopt},
      {"N", 'S', std::nullopt},     {"NX", 'S', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    const std::optional<double> value = ReadCoordinatePiece(c.piece, c.negative);
    // The presence of a value is compared first, so a missing value is never dereferenced in the
    // EXPECT_NEAR below.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_NEAR(*value, *c.value, 1e-9);
    }
  }
}

TEST(CoordinatePiece, LatLonEntryIsNorthOrSouthThenEastOrWest) {
  EXPECT_TRUE(IsLatLonEntry("N47", "W122"));
  EXPECT_TRUE(IsLatLonEntry("S33 56.5", "E151"));
  EXPECT_FALSE(IsLatLonEntry("ABC", "090"));
  EXPECT_FALSE(IsLatLonEntry("N47", "090"));
  // The order matters: an east letter first and a north letter second is refused.
  EXPECT_FALSE(IsLatLonEntry("E47", "N122"));
}

}  // namespace
}  // namespace fmc
