// The DATA, navaid, airport, runway and frequency pages as both page sets
// show them, driven by their keys against the simulator's GPS.
#include <gtest/gtest.h>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"
#include "fmc/core/textformat.h"
#include "fmc/tests/support/fmcharness.h"
#include "fmc/tests/support/screentext.h"
#include "fmc/tests/support/testfiles.h"

namespace fmc {
namespace {

using testing::Lines;
using testing::ScreenOf;

template <typename Fmc>
class DataPagesTest : public ::testing::Test {
 protected:
  // Any message and scratchpad from an earlier case are cleared first. The page is then forced to
  // DATA, so each key press starts from the same page whatever the previous case opened.
  void Press(const std::string& entry, uint32_t key) {
    fmc_.ClearMessage();
    fmc_.ClearScratchpad();
    testing::FmcHarness::Type(fmc_, entry);
    fmc_.currentPage = BasePage::DataIndex;
    fmc_.OnLineSelectKey(key);
  }

  // The harness is built with the simulator's GPS data, which the lookups are answered from.
  testing::FmcHarness sim_{testing::SimulatorGps()};
  Fmc fmc_;
};

using BoeingDataPagesTest = DataPagesTest<BoeingFMC>;
using AirbusDataPagesTest = DataPagesTest<AirbusFMC>;

TEST_F(BoeingDataPagesTest, DataPageWithTheBoeingAdditions) {
  fmc_.currentPage = BoeingPage::DataIndex;
  sim_.Frame(fmc_);
  const testing::Screen screen = ScreenOf(fmc_);
  EXPECT_EQ(screen.title, "DATA");
  EXPECT_EQ(screen.data,
            (Lines{"<AIRPORT", "<VOR", "<NDB", "", "", "<FPLN", "---.---", "---", "", "1.0.0", "", "OFF"}));
  EXPECT_EQ(screen.labels,
            (Lines{"", "", "", "", "", "EXPORT", "ARRIVAL ILS", "ILS COURSE", "", "VERSION", "", "AUTOTUNE"}));
  // The DATA page fits on one page.
  EXPECT_EQ(fmc_.pageCount, 1u);
}

TEST_F(BoeingDataPagesTest, IlsFrequencyAndCourseEntries) {
  struct Case {
    const char* entry;
    uint32_t key;
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"108", Right(1), "", "108.000"},
      {"118", Right(1), "ENTRY OUT OF RANGE", "108.000"},
      {"107.95", Right(1), "ENTRY OUT OF RANGE", "108.000"},
      {"X", Right(1), "ENTRY OUT OF RANGE", "108.000"},
      {"110.3", Right(1), "", "110.300"},
      {"5", Right(2), "", "5"},
      {"360", Right(2), "", "0"},
      {"365", Right(2), "ENTRY OUT OF RANGE", "0"},
      {"99999", Right(2), "ENTRY OUT OF RANGE", "0"},
      {"-5", Right(2), "ENTRY OUT OF RANGE", "0"},
      {"X", Right(2), "ENTRY OUT OF RANGE", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Press(c.entry, c.key);
    sim_.Frame(fmc_);
    EXPECT_STREQ(fmc_.GetMessageLine(), c.message);
    EXPECT_STREQ(fmc_.GetDataLine(c.key), c.shown);
    EXPECT_STREQ(fmc_.scratchpad, c.message[0] ? c.entry : "");
  }
  // Pressing the autotune key with an empty scratchpad turns it from OFF to ON.
  Press("", Right(6));
  sim_.Frame(fmc_);
  EXPECT_STREQ(fmc_.GetDataLine(Right(6)), "ON");
}

TEST_F(BoeingDataPagesTest, AirportLookupOpensTheAirportPage) {
  Press("KSEA", Left(1));
  // The lookup is only started by the key press: activity 7 is pending until the harness runs the
  // GPS exchange to its end.
  EXPECT_EQ(fmc_.activity, 7);
  sim_.UntilIdle(fmc_);
  sim_.Frame(fmc_);
  EXPECT_EQ(fmc_.currentPage, BoeingPage::AirportInfo);
  EXPECT_STREQ(fmc_.scratchpad, "");
  const testing::Screen screen = ScreenOf(fmc_);
  EXPECT_EQ(screen.title, "KSEA AIRPORT");
  EXPECT_EQ(screen.labels, (Lines{"", "", "", "LAT", "", "", "", "", "", "LON", "", ""}));
  // The simulator places an airport at the middle of its first runway: in
  // the fixture 16L/34R, 47.44750 -122.30800.
  EXPECT_EQ(screen.data[3], "N47\26026'51.00");
  EXPECT_EQ(screen.data[9], "W122\26018'28.80");
  EXPECT_EQ(screen.data[4], "<RWYS");
  EXPECT_EQ(screen.data[5], "<RETURN");
  EXPECT_EQ(screen.data[10], "COMS>");
}

TEST_F(BoeingDataPagesTest, DataKeysWithoutAnIdentOrWithAWrongOne) {
  struct Case {
    const char* entry;
    uint32_t key;
    const char* message;
  };
  const Case cases[] = {
      {"", Left(1), "ENTER IDENT"},  {"", Left(3), "ENTER IDENT"},
      {"KSE", Left(1), "NOT FOUND"}, {"ZZZZ", Left(1), ""},          // no airport at all: nothing is said
      {"ZZZ", Left(2), "NOT FOUND"}, {"SEA", Left(3), "NOT FOUND"},  // no NDB follows SEA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Press(c.entry, c.key);
    EXPECT_STREQ(fmc_.GetMessageLine(), c.message);
    // None of these cases starts a lookup or leaves the DATA page.
    EXPECT_EQ(fmc_.activity, 0);
    EXPECT_EQ(fmc_.currentPage, BoeingPage::DataIndex);
  }
}

TEST_F(BoeingDataPagesTest, NavaidPagesShowFrequencyAndPosition) {
  // Positions as the fixture's nav.dat rows give them, in degrees, minutes
  // and seconds: SEA 47.43540 -122.31000, LAC 47.00800 -122.55640.
  struct Case {
    const char* entry;
    uint32_t key;
    const char* title;
    const char* frequency;
    const char* latitude;
    const char* longitude;
  };
  const Case cases[] = {
      {"SEA", Left(2), "SEA VOR", "116.800", "N47\26026'7.44", "W122\26018'36.00"},
      {"LAC", Left(3), "LAC NDB", "350.000", "N47\26000'28.80", "W122\26033'23.04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Press(c.entry, c.key);
    sim_.UntilIdle(fmc_);
    sim_.Frame(fmc_);
    const testing::Screen screen = ScreenOf(fmc_);
    EXPECT_EQ(fmc_.currentPage, BoeingPage::NavaidInfo);
    EXPECT_EQ(screen.title, c.title);
    EXPECT_EQ(screen.labels, (Lines{"FREQ", "", "", "LAT", "", "", "", "", "", "LON", "", ""}));
    EXPECT_EQ(screen.data[0], c.frequency);
    EXPECT_EQ(screen.data[3], c.latitude);
    EXPECT_EQ(screen.data[9], c.longitude);
    EXPECT_EQ(screen.data[5], "<RETURN");
    EXPECT_STREQ(fmc_.scratchpad, "");
  }
  // The page is left on the last case, the LAC NDB, so its latitude is still on row 3.
  EXPECT_STREQ(fmc_.GetDataLine(3), "N47\26000'28.80");  // LAC 47.008
}

TEST_F(BoeingDataPagesTest, AVorWithASharedIdentGoesThroughTheChoice) {
  Press("ONP", Left(2));
  sim_.UntilIdle(fmc_);
  EXPECT_EQ(fmc_.currentPage, BoeingPage::Multiples);
  ASSERT_EQ(fmc_.candidateCount, 2);
  // With two stations sharing the ident, the lookup stops on the choice page and keeps its request
  // kind for the answer.
  EXPECT_EQ(fmc_.requestKind, 9);
  // Chosen: its page opens with that station.
  fmc_.UseFoundIcao(fmc_.requestKind, fmc_.candidates[1].icao);
  // UseFoundIcao restarts the lookup with the chosen key, so the harness has to run it to its end
  // again.
  sim_.UntilIdle(fmc_);
  EXPECT_EQ(fmc_.currentPage, BoeingPage::NavaidInfo);
  EXPECT_STREQ(fmc_.navaidInfo.icao, fmc_.candidates[1].icao);
}

TEST_F(BoeingDataPagesTest, RunwayAndFrequencyListsArePagedFiveAtATime) {
  Press("KTST", Left(1));
  sim_.UntilIdle(fmc_);
  fmc_.OnLineSelectKey(Left(5));  // <RWYS
  ASSERT_EQ(fmc_.currentPage, BoeingPage::AirportRunways);
  sim_.Frame(fmc_);
  // Five runway ends fit on a page: 13 ends make 5 + 5 + 3, three pages.
  EXPECT_EQ(fmc_.pageCount, 3u);  // 13 ends
  testing::Screen screen = ScreenOf(fmc_);
  EXPECT_EQ(screen.title, "KTST RUNWAYS");
  EXPECT_EQ(screen.data[0], "RW01");
  EXPECT_EQ(screen.data[4], "RW03");
  EXPECT_EQ(screen.data[5], "<RETURN");
  // The landing-aid column is empty for a runway without one.
  EXPECT_EQ(screen.data[6], "");  // no landing aid
  fmc_.NextPage();
  fmc_.NextPage();
  sim_.Frame(fmc_);
  screen = ScreenOf(fmc_);
  // After two page turns, only the last three ends are left on rows 0 to 2.
  EXPECT_EQ(screen.data, (Lines{"RW06", "RW24", "RWH1", "", "", "<RETURN", "", "", "", "", "", ""}));

  Press("KSEA", Left(1));
  sim_.UntilIdle(fmc_);
  fmc_.OnLineSelectKey(Left(5));
  sim_.Frame(fmc_);
  screen = ScreenOf(fmc_);
  EXPECT_EQ(screen.data[6], "ILS 110.300");  // 16L
  EXPECT_EQ(screen.data[7], "ILS 110.300");  // 34R
  EXPECT_EQ(screen.data[8], "");             // 16C
  // The <RETURN key goes back to the DATA page.
  fmc_.OnLineSelectKey(Left(6));
  EXPECT_EQ(fmc_.currentPage, BoeingPage::DataIndex);

  Press("KSEA", Left(1));
  sim_.UntilIdle(fmc_);
  fmc_.OnLineSelectKey(Right(5));  // COMS>
  sim_.Frame(fmc_);
  screen = ScreenOf(fmc_);
  EXPECT_EQ(screen.title, "KSEA COMS");
  EXPECT_EQ(screen.data, (Lines{"ATIS", "CLEARANCE", "GROUND", "TOWER", "APPROACH", "<RETURN", "118.000", "128.000",
                                "121.700", "119.900", "119.200", ""}));
  // The frequency list also takes two pages for KSEA.
  EXPECT_EQ(fmc_.pageCount, 2u);
}

TEST_F(BoeingDataPagesTest, RunwayLengthsInMetresAndRoundedFeet) {
  fmc_.currentPage = BoeingPage::AirportRunways;
  CopyText(fmc_.infoAirport.ident, "KXYZ");
  fmc_.infoAirport.runwayCount = 1;
  CopyText(fmc_.infoAirport.runways[0].designation, "09");
  fmc_.infoAirport.runways[0].length = 3048.0;
  sim_.Frame(fmc_);
  // 3048 m times 3.2808 is about 9999.9 ft, shown rounded as 10000ft.
  EXPECT_STREQ(fmc_.GetLabelLine(1), "  3048m (10000ft)");
}

TEST_F(AirbusDataPagesTest, ColoursOfTheSharedPages) {
  // DATA: white prompts, the version in cyan.
  fmc_.currentPage = AirbusPage::DataIndex;
  sim_.Frame(fmc_);
  // Rows 0 to 3 and 5 hold the white prompts, and row 4 is left green.
  for (uint32_t row : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(fmc_.GetDataLineColour(row), White) << row;
  EXPECT_EQ(fmc_.GetDataLineColour(9), Cyan);
  EXPECT_EQ(fmc_.GetDataLineColour(4), Green);
  EXPECT_STREQ(fmc_.GetDataLine(5), "<EXPORT FPLN");

  Press("SEA", Left(2));
  sim_.UntilIdle(fmc_);
  sim_.Frame(fmc_);
  ASSERT_EQ(fmc_.currentPage, AirbusPage::NavaidInfo);
  for (uint32_t row : {0u, 3u, 9u}) {
    EXPECT_EQ(fmc_.GetLabelLineColour(row), White) << row;
    EXPECT_EQ(fmc_.GetDataLineColour(row), Cyan) << row;
  }
  EXPECT_EQ(fmc_.GetDataLineColour(5), White);

  Press("KSEA", Left(1));
  sim_.UntilIdle(fmc_);
  sim_.Frame(fmc_);
  ASSERT_EQ(fmc_.currentPage, AirbusPage::AirportInfo);
  for (uint32_t row : {0u, 3u, 9u}) {
    EXPECT_EQ(fmc_.GetLabelLineColour(row), White) << row;
    EXPECT_EQ(fmc_.GetDataLineColour(row), Cyan) << row;
  }
  for (uint32_t row : {4u, 5u, 10u}) EXPECT_EQ(fmc_.GetDataLineColour(row), White) << row;

  fmc_.OnLineSelectKey(Left(5));
  sim_.Frame(fmc_);
  ASSERT_EQ(fmc_.currentPage, AirbusPage::AirportRunways);
  for (uint32_t row : {1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(fmc_.GetLabelLineColour(row), Cyan) << row;
  // The list rows are cyan on both sides of the page, while the <RETURN row 5 is white.
  for (uint32_t row : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(fmc_.GetDataLineColour(row), Cyan) << row;
  EXPECT_EQ(fmc_.GetDataLineColour(5), White);

  fmc_.currentPage = AirbusPage::AirportComs;
  sim_.Frame(fmc_);
  for (uint32_t row : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(fmc_.GetDataLineColour(row), Cyan) << row;
  EXPECT_EQ(fmc_.GetDataLineColour(5), White);
  EXPECT_EQ(fmc_.GetLabelLineColour(1), White);
}

TEST_F(AirbusDataPagesTest, ArrowsScrollTheListsWithinTheirBounds) {
  Press("KPDX", Left(1));  // 6 runway ends, 2 frequencies
  sim_.UntilIdle(fmc_);
  // Raising the count from 6 to 7 ends means 7 - 5 = 2 rows of scrolling.
  fmc_.infoAirport.runwayCount = 7;  // one more end to scroll by two
  fmc_.OnLineSelectKey(Left(5));
  ASSERT_EQ(fmc_.currentPage, AirbusPage::AirportRunways);
  EXPECT_TRUE(fmc_.HasMoreBelow());
  EXPECT_FALSE(fmc_.HasMoreAbove());
  // The up arrow moves further down the list; the offset stops at 2 and a third press leaves it
  // there.
  fmc_.OnUpArrow();
  fmc_.OnUpArrow();
  EXPECT_EQ(fmc_.listOffset, 2u);
  EXPECT_FALSE(fmc_.HasMoreBelow());
  fmc_.OnUpArrow();
  EXPECT_EQ(fmc_.listOffset, 2u);
  sim_.Frame(fmc_);
  // With an offset of 2, row 0 shows the third runway end.
  EXPECT_STREQ(fmc_.GetDataLine(0), "RW10L");
  fmc_.OnDownArrow();
  fmc_.OnDownArrow();
  fmc_.OnDownArrow();
  // Three down presses from 2 stop at 0 and never go below it.
  EXPECT_EQ(fmc_.listOffset, 0u);

  // The frequencies fit: nothing moves.
  fmc_.currentPage = AirbusPage::AirportComs;
  EXPECT_FALSE(fmc_.HasMoreBelow());
  fmc_.OnUpArrow();
  // The frequency list fits on the screen, so the up arrow leaves the offset at 0.
  EXPECT_EQ(fmc_.listOffset, 0u);

  // MULTIPLES scrolls its own first item.
  fmc_.currentPage = AirbusPage::Multiples;
  fmc_.candidateCount = 7;
  fmc_.OnUpArrow();
  fmc_.OnUpArrow();
  fmc_.OnUpArrow();
  // Seven choices with five rows allow a first item of at most 2.
  EXPECT_EQ(fmc_.firstListedMultiple, 2u);
  EXPECT_TRUE(fmc_.HasMoreAbove());
}

TEST_F(AirbusDataPagesTest, TheWaypointPageScrollsTheRunwaysOfThePlansAirports) {
  sim_.LoadFlightPlan(testing::TestDataPath("ksea-kpdx.pln").string());
  // Each round moves the simulation clock forward a second, then calls Update and lets the
  // exchange finish, so the FMC takes in the loaded plan before the page is opened.
  for (int i = 0; i < 2; ++i) {
    sim_.simulation.SetTimeSeconds(sim_.simulation.TimeSeconds() + 1.0);
    fmc_.Update();
    sim_.UntilIdle(fmc_);
  }
  fmc_.listOffset = 4;
  fmc_.ShowWaypointPage(4);  // the destination, KPDX with 6 ends
  EXPECT_EQ(fmc_.currentPage, AirbusPage::WaypointInfo);
  // Opening a waypoint page resets the scroll offset left over from before.
  EXPECT_EQ(fmc_.listOffset, 0u);
  fmc_.OnUpArrow();
  EXPECT_EQ(fmc_.listOffset, 1u);
  // KPDX has 6 ends, so one step, 6 - 5, reaches the bottom of the list.
  EXPECT_FALSE(fmc_.HasMoreBelow());

  fmc_.ShowWaypointPage(2);  // en route: no list
  EXPECT_FALSE(fmc_.HasMoreBelow());
  EXPECT_FALSE(fmc_.HasMoreAbove());
}

}  // namespace
}  // namespace fmc
