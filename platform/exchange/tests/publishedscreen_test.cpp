/*
 * Tests how a unit's screen is read from the exchange block and how key names map to block bytes.
 * ScreenReadList builds one read per field, in display order, pointing into a PublishedScreen.
 * Over a live link, QueueReads and ProcessLink fill those reads, and FinishScreenRead then runs on
 * the copy. StateOf decides the gauge state from its identifier and status. FieldText turns a
 * fixed-width field into a string. KeyFor, FlagKeyName and KeyNamesText are checked against each
 * layout's key rows and documented addresses.
 */
#include "platform/exchange/publishedscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/exchange/keys.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/runningserver.h"

namespace exchange {
namespace {

TEST(ReadLists, FollowTheDisplaysOrderForEachLayout) {
  PublishedScreen s;
  // Renders a list as "count reads, total bytes: " followed by "OFFSET:size " per item. For
  // example, offset 0x503A of size 30 becomes "503A:30 ".
  auto describe = [](const ReadList& list) {
    std::string out;
    size_t bytes = 0;
    for (size_t i = 0; i < list.count; ++i) {
      char item[24];
      std::snprintf(item, sizeof item, "%04X:%u ", list.items[i].offset, list.items[i].size);
      out += item;
      bytes += list.items[i].size;
    }
    return std::to_string(list.count) + " reads, " + std::to_string(bytes) + " bytes: " + out;
  };
  // Boeing has 3 single fields, then 12 data lines interleaved with 12 label lines, 6 centre rows
  // and the highlight: 34 reads. The bytes are 60 + 240 + 384 + 120 + 1 = 805. Data lines step
  // 0x14 (50D0, 50E4) and label lines step 0x20 (51C0, 51E0).
  std::string boeing = describe(ScreenReadList(Layout::Boeing, s));
  std::string airbus = describe(ScreenReadList(Layout::Airbus, s));
  // Scratchpad, title, page number; then data/label pairs; then the rest.
  EXPECT_TRUE(boeing.starts_with("34 reads, 805 bytes: 503A:30 501C:20 5030:10 50D0:20 51C0:32 50E4:20 51E0:32 "))
      << boeing;
  EXPECT_TRUE(
      boeing.ends_with("5134:20 5260:32 5148:20 5280:32 515C:20 52A0:32 5170:20 52C0:32 5184:20 52E0:32 "
                       "5198:20 5300:32 51AC:20 5320:32 5058:20 506C:20 5080:20 5094:20 "
                       "50A8:20 50BC:20 501A:1 "))
      << boeing;
  // Airbus interleaves data line, label line, data colour and label colour for each of the 12
  // lines, giving 3 + 48 + 2 = 53 reads and 60 + 240 + 384 + 24 + 2 = 710 bytes. The page number
  // is read even though this gauge does not publish it.
  EXPECT_TRUE(airbus.starts_with(
      "53 reads, 710 bytes: 503A:30 501C:20 5030:10 5058:20 5148:32 52C8:1 52D4:1 506C:20 5168:32 52C9:1 "))
      << airbus;
  EXPECT_TRUE(airbus.ends_with("5134:20 52A8:32 52D3:1 52DF:1 52E0:1 52E1:1 ")) << airbus;
}

TEST(GaugeStates, AreDecidedFromIdentifierStatusAndWantedLayout) {
  struct Case {
    uint32_t id;
    uint8_t status;
    std::optional<Layout> wanted;
    GaugeState state;
  } cases[] = {
      {0, 1, std::nullopt, GaugeState::NoGauge},
      {0x12345678, 1, Layout::Boeing, GaugeState::NoGauge},
      {BoeingGaugeId, 1, std::nullopt, GaugeState::Operational},
      {AirbusGaugeId, 1, Layout::Airbus, GaugeState::Operational},
      {AirbusGaugeId, 1, Layout::Boeing, GaugeState::WrongLayout},
      {BoeingGaugeId, 0, Layout::Boeing, GaugeState::NotOperational},
      {BoeingGaugeId, 2, std::nullopt, GaugeState::NotOperational},
  };
  // An unknown or zero identifier gives NoGauge whatever layout is wanted. A known one is
  // NotOperational unless its status is 1, and WrongLayout only when a wanted layout differs from
  // it.
  for (const Case& c : cases) EXPECT_EQ(StateOf({c.id, c.status}, c.wanted), c.state) << std::hex << c.id;
}

TEST(FieldText, StopsAtTheFirstZeroOrTakesTheWholeField) {
  char full[20];
  std::memset(full, 'A', sizeof full);
  // A field with no zero byte yields all 20 characters and nothing past the array.
  EXPECT_EQ(FieldText(full), std::string(20, 'A'));
  char shortText[20] = "RTE 1";
  std::memcpy(shortText + 6, "STALE", 5);  // bytes behind the terminator keep old text
  EXPECT_EQ(FieldText(shortText), "RTE 1");
  char empty[20] = {};
  EXPECT_EQ(FieldText(empty), "");
}

// The reader against a real server: what a gauge published comes back
// field by field, whichever layout.
class ReaderOverTheLink : public ::testing::Test {
 protected:
  // The server member is constructed before SetUp runs, so its start can be checked before the
  // link opens.
  void SetUp() override {
    ASSERT_TRUE(server.started);
    fsuipc::Result r;
    ASSERT_TRUE(fsuipc::OpenLink(0, &r)) << fsuipc::ResultText(r);
  }
  // Closes the link so that each test opens its own.
  void TearDown() override { fsuipc::CloseLink(); }
  // FinishScreenRead runs only after ProcessLink has filled the buffers, and it is skipped if
  // queueing or processing fails.
  bool Read(Layout layout, PublishedScreen& s) {
    fsuipc::Result r;
    if (!QueueReads(ScreenReadList(layout, s), &r) || !fsuipc::ProcessLink(&r)) return false;
    FinishScreenRead(layout, s);
    return true;
  }
  offsets::testing::RunningServer server;
};

TEST_F(ReaderOverTheLink, CopiesTheBoeingScreen) {
  namespace b = boeing;
  // Title starts at 501C and is 20 wide, so the 21st byte lands at 5030, where the next line
  // overwrites it. The title is left with no terminator.
  server.Write(Title.offset, "ACT RTE 1 LEGS WITH X");  // 21 bytes: the field keeps 20, then PageNumber
  server.Write(b::PageNumber.offset, std::string("2/3\0", 4));
  server.Write(b::DataLines + b::DataLineWidth * 6, std::string("FL350\0", 6));
  // Label 11 sits at 51C0 + 32 * 11 = 0x5320, the last read of the Boeing list. Its 32 bytes have
  // no zero.
  server.Write(b::LabelLines + b::LabelLineWidth * 11, std::string(32, 'L'));  // last label ends the block
  server.Write(b::CentreLines + b::CentreLineWidth * 2, std::string("----\0", 5));
  server.Write(b::Row1Highlight.offset, std::string(1, '\x01'));
  PublishedScreen s;
  ASSERT_TRUE(Read(Layout::Boeing, s));
  // The unterminated title comes back whole, trailing space included.
  EXPECT_EQ(FieldText(s.title), "ACT RTE 1 LEGS WITH ");
  EXPECT_EQ(FieldText(s.dataLines[6]), "FL350");
  EXPECT_EQ(FieldText(s.labelLines[11]), std::string(32, 'L'));
  EXPECT_EQ(FieldText(s.centreLines[2]), "----");
  EXPECT_TRUE(s.row1Highlight);
}

TEST_F(ReaderOverTheLink, CopiesTheAirbusScreenAndTurnsUnknownColoursGreen) {
  namespace a = airbus;
  server.Write(a::DataLines + a::DataLineWidth * 3, std::string("KSEA\0", 5));
  server.Write(a::LabelLines + a::LabelLineWidth * 9, std::string("BRG /DIST\0", 10));
  // Codes 3, 4 and 2 come back as written, while 7 is read back as 0.
  server.Write(a::DataColours, std::string("\x03\x07\x04\x02", 4));
  server.Write(a::LabelColours + 11, std::string("\x05", 1));
  server.Write(a::MoreBelow.offset, std::string("\x01\x00", 2));  // and MoreAbove
  PublishedScreen s;
  ASSERT_TRUE(Read(Layout::Airbus, s));
  EXPECT_EQ(FieldText(s.dataLines[3]), "KSEA");
  EXPECT_EQ(FieldText(s.labelLines[9]), "BRG /DIST");
  EXPECT_EQ(std::string(s.dataColours, s.dataColours + 4), std::string("\x03\x00\x04\x02", 4));
  EXPECT_EQ(s.labelColours[11], Green);
  EXPECT_TRUE(s.moreBelow);
  EXPECT_FALSE(s.moreAbove);
}

// The offsets are the documented addresses written out, not the layout's
// names: a wrong constant in the layout fails here.
TEST(Keys, MapNamesToTheirFlagOrCharacterForEachLayout) {
  struct Case {
    Layout layout;
    const char* name;
    uint16_t offset;
    uint8_t value;
  } cases[] = {
      {Layout::Boeing, "INIT REF", 0x5005, 1}, {Layout::Boeing, "legs", 0x5008, 1},
      {Layout::Boeing, "DEP ARR", 0x5009, 1},  {Layout::Boeing, "NEXT PAGE", 0x500C, 1},
      {Layout::Boeing, "1L", 0x500D, 1},       {Layout::Boeing, "6R", 0x5018, 1},
      {Layout::Boeing, "1R", 0x5013, 1},       {Layout::Boeing, "CLR", 0x5019, '\\'},
      {Layout::Boeing, "DEL", 0x5019, '['},    {Layout::Boeing, "a", 0x5019, 'A'},
      {Layout::Boeing, "/", 0x5019, '/'},      {Layout::Boeing, "SP", 0x5019, ' '},
      {Layout::Airbus, "INIT", 0x5005, 1},     {Layout::Airbus, "DIR", 0x5006, 1},
      {Layout::Airbus, "F-PLN", 0x5007, 1},    {Layout::Airbus, "MCDU MENU", 0x500A, 1},
      {Layout::Airbus, "DOWN", 0x500D, 1},     {Layout::Airbus, "1L", 0x500E, 1},
      {Layout::Airbus, "6R", 0x5019, 1},       {Layout::Airbus, "CLR", 0x501A, '['},
      {Layout::Airbus, "7", 0x501A, '7'},
  };
  // Lowercase names such as "legs" and "a" resolve like their uppercase forms. Character keys all
  // share the typed-character byte, 0x5019 for Boeing and 0x501A for Airbus, with the character as
  // the value.
  for (const Case& c : cases) {
    auto key = KeyFor(c.layout, c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->offset, c.offset) << c.name;
    EXPECT_EQ(key->value, c.value) << c.name;
  }
  // These are rejected: a name from the other layout, a line select key past 6, a raw typed byte
  // such as "[" even though DEL types it, and a character with no key.
  for (auto [layout, name] : {std::pair{Layout::Boeing, "INIT"},
                              {Layout::Boeing, "7L"},
                              {Layout::Airbus, "DEL"},
                              {Layout::Airbus, "LEGS"},
                              {Layout::Boeing, "["},
                              {Layout::Boeing, "?"},
                              {Layout::Boeing, ""}})
    EXPECT_FALSE(KeyFor(layout, name)) << name;
}

// A flag key's name is the one KeyFor sets that flag by; an offset that is
// no flag key of the layout has none.
TEST(Keys, FlagKeyNamesAreTheOnesKeyForSetsTheFlagBy) {
  for (Layout layout : {Layout::Boeing, Layout::Airbus}) {
    const uint16_t typed = TypedCharOffset(layout);
    int named = 0;
    // Scans every byte from the block start up to the typed-character byte. Each offset that has a
    // flag name must resolve back to that same offset through KeyFor, as a flag key rather than a
    // character key.
    for (uint16_t offset = BlockStart; offset <= typed; ++offset) {
      const std::string name = FlagKeyName(layout, offset);
      if (name.empty()) continue;
      ++named;
      auto key = KeyFor(layout, name);
      ASSERT_TRUE(key) << name;
      EXPECT_EQ(key->offset, offset) << name;
      EXPECT_FALSE(key->character) << name;
    }
    // The function keys and the twelve line select keys.
    EXPECT_EQ(named, layout == Layout::Boeing ? 8 + 12 : 9 + 12) << LayoutName(layout);
    EXPECT_EQ(FlagKeyName(layout, typed), "");
  }
  // At their documented addresses.
  static_assert(KeyFlag(Layout::Airbus, "DOWN") == 0x500D && KeyFlag(Layout::Boeing, "1R") == 0x5013);
  EXPECT_EQ(FlagKeyName(Layout::Airbus, 0x500D), "DOWN");
  EXPECT_EQ(FlagKeyName(Layout::Airbus, 0x5019), "6R");
  EXPECT_EQ(FlagKeyName(Layout::Boeing, 0x5013), "1R");
}

// The list people are shown when they mistype a key: every name in it, and
// both ends of every range, must be one KeyFor takes.
TEST(Keys, TheListedNamesAreTheOnesTheLayoutTakes) {
  for (Layout layout : {Layout::Boeing, Layout::Airbus}) {
    std::string text = KeyNamesText(layout);
    std::vector<std::string> names;
    for (size_t start = 0; start < text.size();) {
      // When no comma is left, find gives npos and substr takes the rest of the text, and the line
      // below ends the loop.
      size_t comma = text.find(", ", start);
      names.push_back(text.substr(start, comma - start));
      start = comma == std::string::npos ? text.size() : comma + 2;
    }
    // The last entry lists four single characters separated by spaces; they are split back into
    // separate names.
    ASSERT_EQ(names.back(), ". / + -");
    names.pop_back();
    for (const char* c : {".", "/", "+", "-"}) names.push_back(c);
    for (std::string& name : names) {
      if (name == "SP (space)") name = "SP";
      // A range such as "1L-6L" or "A-Z" is checked at its end here and at its start below.
      if (name.size() == 5 && name[2] == '-') {  // "1L-6L", "A-Z"
        EXPECT_TRUE(KeyFor(layout, name.substr(3))) << name;
        name = name.substr(0, 2);
      } else if (name.size() == 3 && name[1] == '-') {
        EXPECT_TRUE(KeyFor(layout, name.substr(2))) << name;
        name = name.substr(0, 1);
      }
      EXPECT_TRUE(KeyFor(layout, name)) << LayoutName(layout) << ": " << name;
    }
    // DEL appears in the list only for Boeing, the only layout with a DEL typed key.
    EXPECT_EQ(text.find("DEL, ") != std::string::npos, layout == Layout::Boeing) << text;
  }
}

}  // namespace
}  // namespace exchange
