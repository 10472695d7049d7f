/*
 * Tests AirbusFMC directly, with a test harness as its host. Each test either sets the FMC's
 * public fields (currentPage, brightness, the plan counters) or sends key events, then calls
 * Update where a redraw matters and reads back the title, lines, colours, scratchpad and scroll
 * flags. Line select keys are numbered from 0.
 */
#include <gtest/gtest.h>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

class AirbusTest : public ::testing::Test {
 protected:
  // Declared before fmc, so it is built first and already exists while the FMC's constructor runs;
  // the first test reads a named variable from it straight after construction.
  testing::FmcHarness host;
  AirbusFMC fmc;
};

TEST_F(AirbusTest, ConstructionSetsUpThePageSet) {
  EXPECT_EQ(fmc.currentPage, AirbusPage::McduMenu);
  EXPECT_EQ(fmc.previousPage, AirbusPage::Init);
  ASSERT_EQ(fmc.dataLines.size(), 12u);
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(fmc.GetDataLineColour(i), 0x00FF00u);
    EXPECT_EQ(fmc.GetLabelLineColour(i), 0xFFFFFFu);
  }
  EXPECT_EQ(fmc.GetScreenColour1(), 0xFFFFFFu);
  EXPECT_STREQ(fmc.directToName, "T/P");
  EXPECT_STREQ(fmc.entrySeparator, "/");
  EXPECT_FALSE(fmc.IsFirstLineHighlighted());
  // The constructor sets this variable through the host with no Update call; only its exact value
  // is pinned here.
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 3735928559.0);
}

TEST_F(AirbusTest, StartsOnTheMenuAndOneLeftOpensInit) {
  fmc.Update();
  EXPECT_STREQ(fmc.GetTitle(), "MENU");
  EXPECT_STREQ(fmc.GetDataLine(0), "<FMC");
  EXPECT_EQ(fmc.GetDataLineColour(0), 0x00FF00u);
  EXPECT_STREQ(fmc.GetDataLine(1), "<ACARS");
  EXPECT_EQ(fmc.GetDataLineColour(1), 0xFFFFFFu);
  EXPECT_STREQ(fmc.GetDataLine(2), "<AIDS");
  EXPECT_EQ(fmc.GetDataLineColour(2), 0xFFFFFFu);
  EXPECT_STREQ(fmc.GetMessageLine(), "SELECT DESIRED SYSTEM");

  // Keys count from 0: 0 is 1L and 1 is 2L.
  fmc.OnLineSelectKey(1);  // 2L does nothing on the menu
  EXPECT_EQ(fmc.currentPage, AirbusPage::McduMenu);
  fmc.OnLineSelectKey(0);
  EXPECT_EQ(fmc.currentPage, AirbusPage::Init);
  fmc.Update();
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  EXPECT_STREQ(fmc.GetTitle(), "INIT");
  // previousPage already held Init from construction, so opening INIT leaves it unchanged.
  EXPECT_EQ(fmc.previousPage, AirbusPage::Init);
}

TEST_F(AirbusTest, ThePromptComesBackWhileTheMenuIsShown) {
  fmc.Update();
  fmc.OnClear();  // clears the prompt
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  // Update writes the prompt again whenever the menu is current, so clearing it lasts only until
  // the next redraw.
  fmc.Update();
  EXPECT_STREQ(fmc.GetMessageLine(), "SELECT DESIRED SYSTEM");
}

TEST_F(AirbusTest, ClearTogglesDeleteModeOnAnEmptyScratchpad) {
  fmc.OnCharacter('A');
  fmc.OnCharacter('B');
  fmc.SetMessage("NOT FOUND");
  // With a message shown, the first CLR removes only the message and keeps AB; the next two take
  // B, then A.
  fmc.OnClear();
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  EXPECT_STREQ(fmc.GetScratchpad(), "AB");
  fmc.OnClear();
  fmc.OnClear();
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  EXPECT_FALSE(fmc.IsDeleteMode());
  fmc.OnClear();
  EXPECT_TRUE(fmc.IsDeleteMode());
  fmc.OnClear();
  EXPECT_FALSE(fmc.IsDeleteMode());
}

// The scratchpad takes what its line can show, so CLR removes the last
// character seen.
TEST_F(AirbusTest, TheScratchpadTakesWhatItsLineShows) {
  // Of the 30 characters typed only the first 24 are kept, so CLR removes X, the 24th, and '/'
  // then fits as the new 24th.
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  for (char c : typed) fmc.OnCharacter(c);
  EXPECT_EQ(testing::ScreenOf(fmc).bottomLine, typed.substr(0, 24));
  fmc.OnClear();
  EXPECT_EQ(testing::ScreenOf(fmc).bottomLine, typed.substr(0, 23));
  fmc.OnCharacter('/');
  EXPECT_EQ(testing::ScreenOf(fmc).bottomLine, typed.substr(0, 23) + "/");
}

TEST_F(AirbusTest, LineSelectKeysOfTheFramePages) {
  struct Case {
    int32_t page;
    uint32_t key;
    int32_t expected;
  } cases[] = {
      {AirbusPage::NavaidInfo, 5, AirbusPage::DataIndex},
      {AirbusPage::AirportRunways, 5, AirbusPage::DataIndex},
      {AirbusPage::AirportComs, 5, AirbusPage::DataIndex},
      {AirbusPage::AirportComs, 4, AirbusPage::AirportComs},
      {AirbusPage::McduMenu, 0, AirbusPage::Init},
      {AirbusPage::McduMenu, 6, AirbusPage::McduMenu},
      {7, 5, 7},
  };
  for (const Case& c : cases) {
    fmc.currentPage = c.page;
    fmc.OnLineSelectKey(c.key);
    EXPECT_EQ(fmc.currentPage, c.expected) << "page " << c.page << " key " << c.key;
  }
}

TEST_F(AirbusTest, ColoursAreScaledAgainOnlyWhenThePageChanges) {
  // Shown colours are the base colours scaled by brightness, with zero channels shown as 0x0A:
  // green 0x00FF00 shows as 0x0AFF0A at brightness 1, as 0x0A7F0A at 0.5, and white as 0x7F7F7F at
  // 0.5.
  fmc.Update();  // menu drawn, colours scaled
  fmc.brightness = 0.5f;
  fmc.Update();
  EXPECT_EQ(fmc.GetDataLineShownColour(0), 0x0AFF0Au);  // still as scaled at brightness 1
  fmc.currentPage = AirbusPage::DataIndex;
  fmc.Update();
  EXPECT_EQ(fmc.GetDataLineShownColour(4), 0x0A7F0Au);  // 5L is empty, green, on DATA
  EXPECT_EQ(fmc.GetDataLineShownColour(0), 0x7F7F7Fu);  // <AIRPORT is white
  EXPECT_EQ(fmc.GetLabelLineShownColour(0), 0x7F7F7Fu);
}

TEST_F(AirbusTest, TheArrowsScrollTheFlightPlanWithinItsBounds) {
  fmc.currentPage = AirbusPage::FlightPlan;
  fmc.flightPlanActive = true;
  fmc.waypointCount = 8;  // six shown: two more below
  // Eight waypoints with six rows shown allow a first line of 0 to 2; the up arrow moves the
  // window further down the plan.
  fmc.lowestFirstLine = 0;

  EXPECT_TRUE(fmc.HasMoreBelow());
  EXPECT_FALSE(fmc.HasMoreAbove());
  fmc.OnUpArrow();
  fmc.OnUpArrow();
  EXPECT_EQ(fmc.firstFlightPlanLine, 2u);
  EXPECT_FALSE(fmc.HasMoreBelow());
  fmc.OnUpArrow();
  EXPECT_EQ(fmc.firstFlightPlanLine, 2u);

  // Raising the floor to 1 leaves the first line, 2, above it, so there is more above; the down
  // arrow then stops at 1, not 0.
  fmc.lowestFirstLine = 1;
  EXPECT_TRUE(fmc.HasMoreAbove());
  fmc.OnDownArrow();
  EXPECT_EQ(fmc.firstFlightPlanLine, 1u);
  EXPECT_FALSE(fmc.HasMoreAbove());
  fmc.OnDownArrow();
  EXPECT_EQ(fmc.firstFlightPlanLine, 1u);
}

TEST_F(AirbusTest, NothingScrollsWithoutAPlanOrOnOtherPages) {
  fmc.waypointCount = 20;
  fmc.firstFlightPlanLine = 3;
  // Each page fails for a different reason: the plan page because no plan is active, the others
  // because they are not the plan page.
  for (int32_t page : {int32_t{AirbusPage::FlightPlan}, int32_t{AirbusPage::McduMenu}, int32_t{AirbusPage::Init}}) {
    fmc.currentPage = page;
    fmc.flightPlanActive = page != AirbusPage::FlightPlan;  // only the plan page needs one
    EXPECT_FALSE(fmc.HasMoreBelow());
    EXPECT_FALSE(fmc.HasMoreAbove());
    fmc.OnUpArrow();
    fmc.OnDownArrow();
    EXPECT_EQ(fmc.firstFlightPlanLine, 3u);
  }
}

}  // namespace
}  // namespace fmc
