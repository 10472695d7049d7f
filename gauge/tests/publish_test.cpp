// What the gauge publishes, field by field, as every client reads it back:
// each field carries a text naming its row, side and kind, so a field written
// at another's place, cut at the wrong width or left without its terminator
// shows; the highlight, both scroll arrows and the colour codes take each of
// their values.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "gauge/tests/collectorfixture.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/publishedscreen.h"

namespace gauge::testing {
namespace {

using exchange::FieldText;
using exchange::LineCount;
using exchange::RowCount;

// "DATA 3R": line i of a kind of line, rows 1..6 on the left, then the right.
std::string LineName(std::string_view kind, int i) {
  return std::string(kind) + " " + std::to_string(i % RowCount + 1) + (i < RowCount ? "L" : "R");
}

// The name repeated to fill `capacity` characters: longer than any field, so
// every byte a field shows says which text it came from.
std::string Long(std::string_view name, size_t capacity) {
  std::string text;
  while (text.size() < capacity) (text += name) += ' ';
  return text.substr(0, capacity);
}

// One publish: long texts that every field cuts at its width, or the bare
// names, each followed by its terminator; the highlight and arrows as given.
struct Pass {
  bool longTexts;
  bool highlight;
  bool moreBelow;
  bool moreAbove;
};
constexpr Pass Passes[] = {
    {true, true, true, false},
    {false, false, false, true},
    {true, false, true, true},
    {false, true, false, false},
};

// The FMC colours in the order of their codes; the last has no code of its own.
constexpr uint32_t Palette[] = {fmc::Green, fmc::White, fmc::Cyan, fmc::Amber, fmc::LightGreen};
constexpr int PaletteSize = 5;
uint8_t DataColourCode(int pass, int i) { return uint8_t((i + pass) % PaletteSize); }
uint8_t LabelColourCode(int pass, int i) { return uint8_t((i + pass + 2) % PaletteSize); }

std::string Text(std::string_view name, bool longText, size_t capacity) {
  return longText ? Long(name, capacity) : std::string(name);
}

// A page set whose page names every field it draws.
template <typename PageSet>
class NamedFields : public PageSet {
 public:
  int pass = 0;
  bool highlight = false;

  void DrawPage() override {
    const bool longTexts = Passes[pass].longTexts;
    fmc::CopyText(this->title, Text("TITLE", longTexts, sizeof this->title - 1));
    // The bottom line shows the message when there is one, else the scratchpad.
    fmc::CopyText(this->messageLine, longTexts ? Long("MESSAGE", sizeof this->messageLine - 1) : "");
    fmc::CopyText(this->scratchpad, "SCRATCHPAD");
    for (int i = 0; i < LineCount; ++i) {
      fmc::CopyText(this->dataLines[i].text, Text(LineName("DATA", i), longTexts, fmc::ScreenLineTextSize - 1));
      fmc::CopyText(this->labelLines[i].text, Text(LineName("LABEL", i), longTexts, fmc::ScreenLineTextSize - 1));
      this->dataLines[i].colour = Palette[DataColourCode(pass, i)];
      this->labelLines[i].colour = Palette[LabelColourCode(pass, i)];
    }
    if constexpr (std::is_same_v<PageSet, fmc::BoeingFMC>) {
      for (int k = 0; k < RowCount; ++k) {
        fmc::CopyText(this->centreLines[k].text,
                      Text("CENTRE " + std::to_string(k + 1), longTexts, fmc::ScreenLineTextSize - 1));
      }
      this->pageIndex = longTexts ? 1233 : 1;
      this->pageCount = longTexts ? 4294967295u : 3;
    }
  }
  bool IsFirstLineHighlighted() override { return highlight; }
};

class PublishTest : public CollectorTest {
 protected:
  // The texts every layout carries, cut at the reader's field widths.
  void ExpectSharedFields(const exchange::PublishedScreen& screen, int pass) {
    const bool longTexts = Passes[pass].longTexts;
    EXPECT_EQ(FieldText(screen.title), Text("TITLE", longTexts, sizeof screen.title));
    EXPECT_EQ(FieldText(screen.scratchpad),
              longTexts ? Long("MESSAGE", sizeof screen.scratchpad) : std::string("SCRATCHPAD"));
    for (int i = 0; i < LineCount; ++i) {
      EXPECT_EQ(FieldText(screen.dataLines[i]), Text(LineName("DATA", i), longTexts, sizeof screen.dataLines[i]))
          << "pass " << pass;
      EXPECT_EQ(FieldText(screen.labelLines[i]), Text(LineName("LABEL", i), longTexts, sizeof screen.labelLines[i]))
          << "pass " << pass;
    }
  }

  // A publish never touches a key byte: a set one would be a press.
  void ExpectNoKeyByteSet(uint16_t typedChar) {
    for (uint16_t offset = exchange::FirstKeyByte; offset <= typedChar; ++offset)
      EXPECT_EQ(block.Byte(offset), 0) << std::hex << offset;
  }
};

TEST_F(PublishTest, TheBoeingScreenComesBackFieldByField) {
  Load(exchange::Layout::Boeing);
  auto* fmc = new NamedFields<fmc::BoeingFMC>;
  Module().fmc.reset(fmc);
  for (int pass = 0; pass < int(std::size(Passes)); ++pass) {
    fmc->pass = pass;
    fmc->highlight = Passes[pass].highlight;
    Frame();
    const exchange::PublishedScreen screen = block.Screen(exchange::Layout::Boeing);
    ExpectSharedFields(screen, pass);
    const bool longTexts = Passes[pass].longTexts;
    for (int k = 0; k < RowCount; ++k) {
      EXPECT_EQ(FieldText(screen.centreLines[k]),
                Text("CENTRE " + std::to_string(k + 1), longTexts, sizeof screen.centreLines[k]))
          << "pass " << pass;
    }
    EXPECT_EQ(FieldText(screen.pageNumber), longTexts ? "1234/42949" : "2/3");
    EXPECT_EQ(screen.row1Highlight, Passes[pass].highlight) << "pass " << pass;
    EXPECT_EQ(screen.row1HighlightByte, Passes[pass].highlight ? 1 : 0) << "pass " << pass;
    ExpectNoKeyByteSet(exchange::boeing::TypedChar);
  }
}

TEST_F(PublishTest, TheAirbusScreenComesBackFieldByField) {
  Load(exchange::Layout::Airbus);
  auto* fmc = new NamedFields<fmc::AirbusFMC>;
  Module().fmc.reset(fmc);
  // The arrows follow the flight plan's list: six lines shown of the plan's
  // waypoints from the first one shown.
  fmc->currentPage = fmc::AirbusPage::FlightPlan;
  fmc->flightPlanActive = true;
  for (int pass = 0; pass < int(std::size(Passes)); ++pass) {
    const Pass& p = Passes[pass];
    fmc->pass = pass;
    fmc->firstFlightPlanLine = p.moreAbove ? 1 : 0;
    fmc->waypointCount = fmc->firstFlightPlanLine + fmc::AirbusFMC::FlightPlanLinesShown + (p.moreBelow ? 1 : 0);
    Frame();
    ASSERT_EQ(fmc->HasMoreBelow(), p.moreBelow) << "pass " << pass;
    ASSERT_EQ(fmc->HasMoreAbove(), p.moreAbove) << "pass " << pass;
    const exchange::PublishedScreen screen = block.Screen(exchange::Layout::Airbus);
    ExpectSharedFields(screen, pass);
    for (int i = 0; i < LineCount; ++i) {
      EXPECT_EQ(screen.dataColours[i], DataColourCode(pass, i)) << "pass " << pass << " line " << i;
      EXPECT_EQ(screen.labelColours[i], LabelColourCode(pass, i)) << "pass " << pass << " line " << i;
    }
    EXPECT_EQ(screen.moreBelow, p.moreBelow) << "pass " << pass;
    EXPECT_EQ(screen.moreAbove, p.moreAbove) << "pass " << pass;
    ExpectNoKeyByteSet(exchange::airbus::TypedChar);
  }
}

}  // namespace
}  // namespace gauge::testing
