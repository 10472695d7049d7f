/*
 * Checks the fixed-size text fields: copying and formatting into char arrays, splitting the
 * fixed-layout ICAO keys, and packing runway designations into a double. The char array tests
 * place a neighbouring array right after the field, so any write past the field would show up in
 * the neighbour.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/runwaydesignation.h"

namespace fmc {
namespace {

TEST(FixedText, CutsWhatDoesNotFitAndLeavesTheNeighbourAlone) {
  struct {
    char field[4];
    char neighbour[4];
  } record;
  std::memcpy(record.neighbour, "XYZ", 4);
  // The copy keeps at most the array size minus one characters and ends them with a terminator: a
  // 4-byte field keeps KSE.
  CopyText(record.field, "KSEA-LONG");
  EXPECT_STREQ(record.field, "KSE");
  EXPECT_STREQ(record.neighbour, "XYZ");
  // Formatting is cut the same way: 123456 comes out as 123.
  FormatText(record.field, "%d", 123456);
  EXPECT_STREQ(record.field, "123");
  EXPECT_STREQ(record.neighbour, "XYZ");
}

TEST(IcaoKey, KindRegionAndIdent) {
  struct Case {
    const char* key;
    char kind;
    const char* region;
    const char* ident;
  };
  const Case cases[] = {
      {"VK1    SEA", 'V', "K1", "SEA"},
      {"A      KSEA", 'A', "  ", "KSEA"},
      {"WK1    ANVIL  ", 'W', "K1", "ANVIL"},
      {"NK1    BF", 'N', "K1", "BF"},
      {"N", 'N', "", ""},  // too short to hold a region or an ident
      {"VK1", 'V', "K1", ""},
      {"", '\0', "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(IcaoKind(c.key), c.kind);
    EXPECT_EQ(IcaoRegion(c.key), c.region);
    EXPECT_EQ(IcaoIdent(c.key), c.ident);
  }
  // The airport key is the kind letter A, six spaces, then the ident.
  EXPECT_EQ(AirportIcaoKey("KPDX"), "A      KPDX");
}

TEST(RunwayDesignation, PacksTheFirstThreeCharactersIntoTheValueBytes) {
  struct Case {
    const char* designation;
    unsigned char bytes[8];
  };
  const Case cases[] = {
      {"9", {0x39, 0, 0, 0, 0, 0, 0, 0}},
      {"16L", {0x31, 0x36, 0x4C, 0, 0, 0, 0, 0}},
      {"16LX", {0x31, 0x36, 0x4C, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    const double packed = PackRunwayDesignation(c.designation);
    unsigned char bytes[8];
    // The double's raw bytes are compared, not its numeric value, because the characters are
    // stored in its memory.
    std::memcpy(bytes, &packed, 8);
    EXPECT_EQ(std::memcmp(bytes, c.bytes, 8), 0);
  }
  EXPECT_EQ(PackRunwayDesignation(""), 0.0);

  char back[4];
  UnpackRunwayDesignation(PackRunwayDesignation("04R"), back);
  EXPECT_STREQ(back, "04R");
  // A zero value unpacks to an empty designation, matching an empty designation packing to 0.0.
  UnpackRunwayDesignation(0.0, back);
  EXPECT_STREQ(back, "");
}

}  // namespace
}  // namespace fmc
