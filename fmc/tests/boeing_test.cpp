/*
 * Tests a bare BoeingFMC beside an FmcHarness, with no plan or simulation loaded, mostly by
 * setting page state fields directly and running tables of cases through one fixture. They cover
 * the defaults set at construction, which pages the function keys select and whether they reset
 * the sub-page, how previous and next wrap, how DEL and CLR work through message, scratchpad,
 * selected leg and delete mode in turn, where line-select keys lead on the fixed pages, what
 * Update clears, and when LEGS highlights its first line.
 */
#include <gtest/gtest.h>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

// host is declared before fmc, so it is built first and destroyed last; the presence value checked
// after construction is read from it.
class BoeingTest : public ::testing::Test {
 protected:
  testing::FmcHarness host;
  BoeingFMC fmc;

  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) fmc.OnCharacter(*c);
  }
};

TEST_F(BoeingTest, ConstructionSetsUpThePageSet) {
  EXPECT_EQ(fmc.currentPage, BoeingPage::InitRefIndex);
  EXPECT_EQ(fmc.previousPage, BoeingPage::InitRefIndex);
  ASSERT_EQ(fmc.dataLines.size(), 12u);
  ASSERT_EQ(fmc.labelLines.size(), 12u);
  ASSERT_EQ(fmc.centreLines.size(), 6u);
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(fmc.GetDataLineColour(i), 0x6EFF6Eu);
    EXPECT_EQ(fmc.GetLabelLineColour(i), 0x6EFF6Eu);
    EXPECT_EQ(fmc.GetDataLineShownColour(i), 0x6EFF6Eu);  // brightness 1 applied
  }
  // Centre lines start in their own colour, unlike data and label lines.
  for (const ScreenLine& line : fmc.centreLines) EXPECT_EQ(line.colour, 0x00FF00u);
  EXPECT_EQ(fmc.GetScreenColour1(), 0x6EFF6Eu);
  EXPECT_EQ(fmc.GetScreenColour2(), 0x6EFF6Eu);
  EXPECT_EQ(fmc.GetScreenColour3(), 0x6EFF6Eu);
  // directToName is the ident that direct-to inserts, T-P in the LEGS tests.
  EXPECT_STREQ(fmc.directToName, "T-P");
  EXPECT_STREQ(fmc.entrySeparator, "/");
  EXPECT_EQ(fmc.selectedLegIndex, 0u);
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 3735928559.0);
}

TEST_F(BoeingTest, FunctionKeysChooseTheirPages) {
  struct Case {
    void (BoeingFMC::*key)();
    int32_t page;
    uint32_t pageIndexAfter;  // from sub-page 2
  } cases[] = {
      {&BoeingFMC::ShowPosInit, BoeingPage::PosInit, 2},
      {&BoeingFMC::ShowInitRefIndex, BoeingPage::InitRefIndex, 2},
      {&BoeingFMC::ShowRoute, BoeingPage::Route, 0},
      {&BoeingFMC::ShowLegs, BoeingPage::Legs, 0},
      {&BoeingFMC::ShowDepArrIndex, BoeingPage::DepArrIndex, 0},
      {&BoeingFMC::ShowProgress, BoeingPage::Progress, 2},
  };
  for (const Case& c : cases) {
    // Starting on Ident makes each key a page change, and pageIndex 2 shows which keys reset the
    // sub-page: ROUTE, LEGS and DEP/ARR go to 0, the others keep 2.
    fmc.currentPage = BoeingPage::Ident;
    fmc.pageIndex = 2;
    (fmc.*c.key)();
    EXPECT_EQ(fmc.currentPage, c.page);
    EXPECT_EQ(fmc.pageIndex, c.pageIndexAfter) << "page " << c.page;
  }
}

TEST_F(BoeingTest, PreviousAndNextPageWrapAround) {
  struct Case {
    uint32_t index, count;
    bool next;
    uint32_t expected;
  } cases[] = {
      {0, 3, false, 2}, {2, 3, false, 1}, {2, 3, true, 0},  {0, 3, true, 1},
      {0, 1, false, 0}, {0, 1, true, 0},  {0, 0, false, 0}, {0, 0, true, 0},  // a page that set no count stays put
  };
  // Previous from 0 of 3 gives 2 and next from 2 gives 0; a count of 1 or 0 leaves the index at 0.
  for (const Case& c : cases) {
    fmc.pageIndex = c.index;
    fmc.pageCount = c.count;
    if (c.next)
      fmc.NextPage();
    else
      fmc.PreviousPage();
    EXPECT_EQ(fmc.pageIndex, c.expected) << c.index << "/" << c.count << (c.next ? " next" : " prev");
  }
}

TEST_F(BoeingTest, DeleteClearsTheMessageThenTheScratchpadThenTogglesDeleteMode) {
  Type("KSEA");
  fmc.SetMessage("NOT IN DATABASE");
  fmc.selectedLegIndex = 4;

  // The first OnDelete only takes the message away, keeping scratchpad and selected leg.
  fmc.OnDelete();
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  EXPECT_STREQ(fmc.GetScratchpad(), "KSEA");
  EXPECT_EQ(fmc.selectedLegIndex, 4u);

  // The second empties the scratchpad and drops the selection without entering delete mode; only
  // with both empty does OnDelete toggle the mode.
  fmc.OnDelete();
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  EXPECT_EQ(fmc.selectedLegIndex, 0u);
  EXPECT_FALSE(fmc.IsDeleteMode());

  fmc.OnDelete();
  EXPECT_TRUE(fmc.IsDeleteMode());
  fmc.OnDelete();
  EXPECT_FALSE(fmc.IsDeleteMode());
}

TEST_F(BoeingTest, ClearRemovesTheMessageFirstThenOneCharacter) {
  Type("AB");
  fmc.SetMessage("INVALID ENTRY");
  fmc.selectedLegIndex = 3;
  // Like DEL, CLR first clears only the message; the next CLR removes one character from the end
  // and drops the selected leg.
  fmc.OnClear();
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  EXPECT_STREQ(fmc.GetScratchpad(), "AB");
  EXPECT_EQ(fmc.selectedLegIndex, 3u);
  fmc.OnClear();
  EXPECT_STREQ(fmc.GetScratchpad(), "A");
  EXPECT_EQ(fmc.selectedLegIndex, 0u);
}

TEST_F(BoeingTest, ClearOnAnEmptyScratchpadOnlyDropsTheSelectedLeg) {
  fmc.selectedLegIndex = 5;
  // With nothing to remove, CLR does not enter delete mode either.
  fmc.OnClear();
  EXPECT_EQ(fmc.selectedLegIndex, 0u);
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  EXPECT_FALSE(fmc.IsDeleteMode());
}

// Keys are numbered 0 to 5 down the left and 6 to 11 down the right, so 5 is 6L and 11 is 6R; a
// key with no action leaves the page, pages 2 and 9 ignore their keys, and no key changes
// pageIndex.
TEST_F(BoeingTest, LineSelectKeysOfTheFramePages) {
  struct Case {
    int32_t page;
    uint32_t key;
    int32_t expected;
  } cases[] = {
      {BoeingPage::NavaidInfo, 5, BoeingPage::DataIndex},
      {BoeingPage::AirportRunways, 5, BoeingPage::DataIndex},
      {BoeingPage::AirportComs, 5, BoeingPage::DataIndex},
      {BoeingPage::AirportComs, 11, BoeingPage::AirportComs},
      {BoeingPage::Progress, 5, BoeingPage::InitRefIndex},
      {BoeingPage::Progress, 11, BoeingPage::Route},
      {BoeingPage::PosInit, 5, BoeingPage::InitRefIndex},
      {BoeingPage::PosInit, 11, BoeingPage::Route},
      {BoeingPage::PosInit, 0, BoeingPage::PosInit},
      {BoeingPage::InitRefIndex, 0, BoeingPage::Ident},
      {BoeingPage::InitRefIndex, 1, BoeingPage::PosInit},
      {BoeingPage::InitRefIndex, 2, BoeingPage::PerfInit},
      {BoeingPage::InitRefIndex, 6, BoeingPage::DataIndex},
      {BoeingPage::InitRefIndex, 3, BoeingPage::InitRefIndex},
      {BoeingPage::Ident, 5, BoeingPage::InitRefIndex},
      {BoeingPage::Ident, 11, BoeingPage::PosInit},
      {2, 5, 2},
      {9, 0, 9},
  };
  for (const Case& c : cases) {
    fmc.currentPage = c.page;
    fmc.pageIndex = 1;
    fmc.OnLineSelectKey(c.key);
    EXPECT_EQ(fmc.currentPage, c.expected) << "page " << c.page << " key " << c.key;
    EXPECT_EQ(fmc.pageIndex, 1u);
  }
}

TEST_F(BoeingTest, DrawingClearsTheScreenButKeepsTheTitle) {
  CopyText(fmc.title, "POS INIT");
  CopyText(fmc.dataLines[0].text, "OLD");
  fmc.dataLines[0].colour = 0xFFFFFF;
  CopyText(fmc.labelLines[11].text, "OLD");
  CopyText(fmc.centreLines[5].text, "OLD");
  // Page 9 draws nothing, so after Update only the clearing shows: lines empty, colours back to
  // default, title kept, and previousPage now records 9.
  fmc.currentPage = 9;  // no drawing
  fmc.Update();
  EXPECT_STREQ(fmc.GetTitle(), "POS INIT");
  EXPECT_STREQ(fmc.GetDataLine(0), "");
  EXPECT_EQ(fmc.GetDataLineColour(0), 0x6EFF6Eu);
  EXPECT_STREQ(fmc.GetLabelLine(11), "");
  EXPECT_STREQ(fmc.GetCentreLine(5), "");
  EXPECT_STREQ(fmc.GetCentreLine(6), "");
  EXPECT_EQ(fmc.previousPage, 9);
}

TEST_F(BoeingTest, EnteringMultiplesStartsAtItsFirstSubPage) {
  fmc.currentPage = BoeingPage::Multiples;
  fmc.pageIndex = 2;
  // previousPage is still InitRefIndex from construction, so this draw enters Multiples and resets
  // the sub-page; the second draw stays on it.
  fmc.DrawPage();
  EXPECT_EQ(fmc.pageIndex, 0u);
  fmc.pageIndex = 1;
  fmc.DrawPage();  // staying keeps the sub-page
  EXPECT_EQ(fmc.pageIndex, 1u);
}

// The highlight needs an active plan, LEGS, sub-page 0 and three waypoints: two waypoints,
// sub-page 1, an inactive plan or the RTE page each turn it off.
TEST_F(BoeingTest, FirstLineIsHighlightedOnlyOnTheFirstLegsPageOfALongPlan) {
  struct Case {
    bool active;
    int32_t page;
    uint32_t waypoints, pageIndex;
    bool expected;
  } cases[] = {
      {true, BoeingPage::Legs, 3, 0, true},   {true, BoeingPage::Legs, 2, 0, false},
      {true, BoeingPage::Legs, 3, 1, false},  {false, BoeingPage::Legs, 3, 0, false},
      {true, BoeingPage::Route, 3, 0, false},
  };
  for (const Case& c : cases) {
    fmc.flightPlanActive = c.active;
    fmc.currentPage = c.page;
    fmc.waypointCount = c.waypoints;
    fmc.pageIndex = c.pageIndex;
    EXPECT_EQ(fmc.IsFirstLineHighlighted(), c.expected);
  }
}

}  // namespace
}  // namespace fmc
