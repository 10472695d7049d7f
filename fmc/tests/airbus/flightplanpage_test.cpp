// F-PLN: the plan from the waypoint before the active one, the arrows, the
// AIRPORT key and the left keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

constexpr double MetresPerNm = 1852.176;
const std::vector<std::string> TenWaypoints = {"KSEA",  "SEA",   "FOURT", "OLM", "CARRO",
                                               "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"};

class FlightPlanPageTest : public FmcTest<AirbusFMC> {
 protected:
  void LoadAndShow(const std::vector<std::string>& idents, size_t active) {
    LoadPlan(idents);
    SetActiveWaypoint(active);
    Settle();
    Open(AirbusPage::FlightPlan);
  }
  // The waypoint on line `line` and the leg labels below it.
  std::string WaypointLines(int line, size_t i, const std::string& suffix = "") {
    const std::string n = std::to_string(line) + " ";
    std::string text = n + plan.waypoints()[i].ident + suffix + "|---/---\n";
    const std::string next = std::to_string(line + 1) + " ";
    if (i + 1 >= plan.waypoints().size()) return text + next + "|\n";
    char course[32], distance[32];
    std::snprintf(course, sizeof course, "     %03d°", static_cast<int>(plan.LegCourseMagneticDeg(i + 1)));
    const bool active = i + 1 == plan.activeIndex();
    const double metres = active ? plan.RemainingDistanceM(i + 1, AircraftPosition()) : plan.LegDistanceM(i + 1);
    std::snprintf(distance, sizeof distance, "%d NM     ", static_cast<int>(metres / MetresPerNm));
    return text + next + course + "|" + distance + "\n";
  }
  std::string DestinationLine(const std::string& destination) {
    char total[32];
    std::snprintf(total, sizeof total, "%d NM",
                  static_cast<int>(plan.RemainingTotalDistanceM(AircraftPosition()) / MetresPerNm));
    return "6 " + destination + "|" + total + "\n";
  }
  // The labels of each line come from the line above, so the screen is
  // assembled line by line.
  std::string ListedScreen(size_t first, const std::string& destination) {
    std::string text = "F-PLN\n1 |\n";
    for (int line = 1; line <= 5; ++line) {
      std::string lines = WaypointLines(line, first + line - 1);
      if (line == 5) lines = lines.substr(0, lines.find("6 ")) + "6 DEST|TOTAL DIST\n";
      text += lines;
    }
    return text + DestinationLine(destination) + "> \n";
  }
};

TEST_F(FlightPlanPageTest, WithoutAPlanThereIsNoFlightPlan) {
  Open(AirbusPage::FlightPlan);
  EXPECT_EQ(Screen(), "F-PLN\n1 |\n1 NO FPLN|\n2 |\n2 |\n3 |\n3 |\n4 |\n4 |\n5 |\n5 |\n6 |\n6 |\n> \n");
}

// Active waypoint 1: the list starts at the origin, which carries the
// departure runway; the destination line carries the arrival runway.
TEST_F(FlightPlanPageTest, ActiveWaypointOneOfTenWithRunways) {
  LoadPlan(TenWaypoints);
  plan.SetDescription("KSTRN - KSEA/16L, KPDX/28R");
  Settle();
  Open(AirbusPage::FlightPlan);
  std::string expected = "F-PLN\n1 |\n" + WaypointLines(1, 0, "16L");
  expected += WaypointLines(2, 1) + WaypointLines(3, 2) + WaypointLines(4, 3);
  const std::string fifth = WaypointLines(5, 4);
  expected += fifth.substr(0, fifth.find("6 ")) + "6 DEST|TOTAL DIST\n" + DestinationLine("KPDX28R") + "> \n";
  EXPECT_EQ(Screen(), expected);
  // The active waypoint and the leg into it in white, the rest green; line 6 white.
  EXPECT_EQ(Colours(),
            "1 w w|g g\n"
            "2 g g|w w\n"
            "3 w w|g g\n"
            "4 g g|g g\n"
            "5 g g|g g\n"
            "6 w w|w w\n");
}

TEST_F(FlightPlanPageTest, TheListStartsBeforeTheActiveWaypoint) {
  LoadAndShow(TenWaypoints, 4);
  EXPECT_EQ(Screen(), ListedScreen(3, "KPDX"));
  EXPECT_EQ(fmc->lowestFirstLine, 3u);
}

// The up arrow moves until the list's last line (first + 6) reaches the
// end; the down arrow stops at the waypoint before the active one, and on
// the first leg at the origin rather than wrapping.
TEST_F(FlightPlanPageTest, ArrowsStopAtBothEnds) {
  struct Case {
    size_t active;
    uint32_t lowest;
  } cases[] = {{0, 0}, {1, 0}, {3, 2}};
  for (const Case& c : cases) {
    fmc->firstFlightPlanLine = 0;
    LoadAndShow(TenWaypoints, c.active);
    EXPECT_EQ(fmc->lowestFirstLine, c.lowest) << "active " << c.active;
    EXPECT_FALSE(fmc->HasMoreAbove());
    fmc->OnDownArrow();
    EXPECT_EQ(fmc->firstFlightPlanLine, c.lowest);
    for (int i = 0; i < 10; ++i) fmc->OnUpArrow();
    EXPECT_EQ(fmc->firstFlightPlanLine, 4u) << "first + 6 reaches the ten waypoints";
    EXPECT_FALSE(fmc->HasMoreBelow());
    EXPECT_TRUE(fmc->HasMoreAbove());
    Tick();
    EXPECT_EQ(Screen(), ListedScreen(4, "KPDX"));
    for (int i = 0; i < 10; ++i) fmc->OnDownArrow();
    EXPECT_EQ(fmc->firstFlightPlanLine, c.lowest) << "active " << c.active;
    EXPECT_TRUE(fmc->HasMoreBelow());
  }
}

TEST_F(FlightPlanPageTest, AirportJumpsToTheEndOfTheRouteAndBack) {
  LoadGeneratedPlan(12);
  Settle();
  Open(AirbusPage::FlightPlan);
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  fmc->OnAirportKey();
  Tick();
  EXPECT_EQ(Screen(), ListedScreen(6, "KPDX"));
  fmc->OnAirportKey();
  Tick();
  EXPECT_EQ(Screen(), ListedScreen(0, "KPDX"));

  // A short plan keeps the active waypoint on top.
  LoadPlan({"KSEA", "SEA", "OLM", "KPDX"});
  SetActiveWaypoint(2);
  Settle();
  fmc->OnAirportKey();
  EXPECT_EQ(fmc->firstFlightPlanLine, 2u);
  // Elsewhere the key does nothing.
  Open(AirbusPage::Init);
  fmc->OnAirportKey();
  EXPECT_EQ(fmc->firstFlightPlanLine, 2u);
}

// The second press of AIRPORT goes back to the first line the list may
// show, on the first leg too.
TEST_F(FlightPlanPageTest, AirportGoesBackToTheActiveLeg) {
  struct Case {
    size_t active;
    size_t back;  // first line after the second press
  } cases[] = {{0, 0}, {1, 0}, {3, 2}};
  for (const Case& c : cases) {
    LoadAndShow(TenWaypoints, c.active);
    fmc->OnAirportKey();
    Tick();
    EXPECT_EQ(Screen(), ListedScreen(4, "KPDX")) << "active " << c.active;
    fmc->OnAirportKey();
    Tick();
    EXPECT_EQ(Screen(), ListedScreen(c.back, "KPDX")) << "active " << c.active;
  }
}

// A direct-to far down the list shortens the plan below the line AIRPORT
// scrolled to: F-PLN shows the plan from the active leg, never an empty list.
TEST_F(FlightPlanPageTest, ADirectToBelowTheShownLinesShowsTheActiveLeg) {
  LoadAndShow(TenWaypoints, 1);
  fmc->OnAirportKey();
  Open(AirbusPage::DirectTo);
  Press("5L");  // BTG
  Settle();
  ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "T/P", "BTG", "KPDX"}));
  ASSERT_EQ(fmc->currentPage, AirbusPage::FlightPlan);
  std::string expected = "F-PLN\n1 |\n" + WaypointLines(1, 0) + WaypointLines(2, 1) + WaypointLines(3, 2);
  expected += WaypointLines(4, 3) + "5 |\n6 DEST|TOTAL DIST\n" + DestinationLine("KPDX") + "> \n";
  EXPECT_EQ(Screen(), expected);
  EXPECT_FALSE(fmc->HasMoreAbove());
}

// Whatever a plan was scrolled to, a new one shows from its active leg.
TEST_F(FlightPlanPageTest, ANewPlanShowsFromItsActiveLeg) {
  LoadAndShow(TenWaypoints, 1);
  for (int i = 0; i < 4; ++i) fmc->OnUpArrow();
  const std::vector<std::string> back(TenWaypoints.rbegin(), TenWaypoints.rend());
  LoadAndShow(back, 1);
  fmc->ClearMessage();  // the aircraft is far from the new origin
  EXPECT_EQ(Screen(), ListedScreen(0, "KSEA"));
}

// A plan shortened by deletions keeps its first line within the plan.
TEST_F(FlightPlanPageTest, TheFirstLineStaysWithinAShortenedPlan) {
  LoadAndShow(TenWaypoints, 1);
  for (int i = 0; i < 4; ++i) fmc->OnUpArrow();
  for (int i = 0; i < 6; ++i) Gps().SetNumber(GpsProperty::FlightPlanDeleteWaypoint, 2);
  Settle();
  Tick();
  ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG", "KPDX"}));
  EXPECT_EQ(fmc->firstFlightPlanLine, 3u);
  EXPECT_STREQ(fmc->GetDataLine(0), "KPDX");
}

TEST_F(FlightPlanPageTest, LeftKeysInsertDeleteAndOpenWaypoints) {
  LoadAndShow(TenWaypoints, 1);
  Type("BTG");
  Press("3L");  // before FOURT
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO",
                                                    "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(BottomLine(), "");
  Settle();

  fmc->OnClear();  // delete mode
  EXPECT_EQ(BottomLine(), "DEL");
  Press("3L");
  EXPECT_EQ(PlanIdents(), TenWaypoints);
  EXPECT_EQ(BottomLine(), "");
  Settle();

  // With five waypoints or more, 6L is the destination shown there.
  Press("6L");
  EXPECT_EQ(fmc->currentPage, AirbusPage::WaypointInfo);
  EXPECT_EQ(fmc->infoWaypointIndex, 9u);
  // Right keys do nothing.
  Open(AirbusPage::FlightPlan);
  Type("OLM");
  Press("2R");
  EXPECT_EQ(PlanIdents(), TenWaypoints);
  EXPECT_EQ(BottomLine(), "OLM");
}

TEST_F(FlightPlanPageTest, OnAShortPlanLineSixIsTheNextWaypoint) {
  LoadAndShow({"KSEA", "SEA", "KPDX"}, 1);
  EXPECT_STREQ(fmc->GetDataLine(5), "KPDX");
  Press("6L");
  EXPECT_EQ(fmc->currentPage, AirbusPage::FlightPlan) << "index 5 is past the plan";
  Press("3L");
  EXPECT_EQ(fmc->currentPage, AirbusPage::WaypointInfo);
  EXPECT_EQ(fmc->infoWaypointIndex, 2u);
}

TEST_F(FlightPlanPageTest, TheNavigationDisplayCentresOnTheSecondListedWaypoint) {
  uint8_t* record = simulation.SharedRecord("ORNA_SHARED_DATA");
  std::memset(record, 0xA5, sim::Simulation::SharedRecordBytes);
  fmc->navDisplay.Attach(record);
  LoadAndShow(TenWaypoints, 4);
  uint32_t centre;
  std::memcpy(&centre, record + 84, 4);
  EXPECT_EQ(centre, 4u);
  fmc->OnUpArrow();
  Tick();
  std::memcpy(&centre, record + 84, 4);
  EXPECT_EQ(centre, 5u);
  EXPECT_EQ(record[83], 0xA5) << "the bytes around it stay the display's";
  EXPECT_EQ(record[88], 0xA5);
}

}  // namespace
}  // namespace fmc::testing
