// ACT RTE LEGS: the legs from the active waypoint on and the editing keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

constexpr double MetresPerNm = 1852.176;

// Builds each expected screen from the same plan, aircraft position and shared record the FMC
// reads, so comparisons need no hard-coded courses or distances.
class LegsPageTest : public FmcTest<BoeingFMC> {
 protected:
  // The plan is settled before LEGS is selected, and the Tick after ShowLegs draws it, so Screen()
  // afterwards starts at the chosen active waypoint.
  void LoadTenWaypoints(size_t active) {
    LoadPlan({"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"});
    SetActiveWaypoint(active);
    Settle();
    fmc->ShowLegs();
    Tick();
  }
  // The labels over the line of waypoint i, as the GPS plan gives its leg.
  std::string CourseLabel(size_t i) {
    char text[32];
    // The course is truncated, not rounded, and zero-padded after two spaces: 7.9° gives "  007°".
    std::snprintf(text, sizeof text, "  %03d°", static_cast<int>(plan.LegCourseMagneticDeg(i)));
    return text;
  }
  std::string DistanceLabel(double metres) {
    char text[32];
    // The six trailing spaces belong to the label the page draws, and the whole string is
    // compared.
    std::snprintf(text, sizeof text, "%d NM      ", static_cast<int>(metres / MetresPerNm));
    return text;
  }
  std::string LegLine(int row, size_t i) {
    const bool active = i == plan.activeIndex();
    // Only the active line measures from the aircraft to its waypoint; every other line shows its
    // leg's full length.
    const double metres = active ? plan.RemainingDistanceM(i, AircraftPosition()) : plan.LegDistanceM(i);
    const std::string n = std::to_string(row) + " ";
    // Each row is a label line then a data line, both prefixed by the row number; the data line
    // puts the ident on the left and the fixed "---/-----" on the right.
    return n + CourseLabel(i) + "|" + DistanceLabel(metres) + "\n" + n + plan.waypoints()[i].ident + "||---/-----\n";
  }
  uint8_t* SharedRecord(int32_t mode, uint32_t centre) {
    uint8_t* record = simulation.SharedRecord("ORNA_SHARED_DATA");
    // Filling every byte with 0xA5 lets the plan-mode test find any byte the FMC writes besides
    // the two set here.
    std::memset(record, 0xA5, sim::Simulation::SharedRecordBytes);
    // Mode and centre index are 4-byte values at offsets 52 and 84, copied with memcpy into the
    // raw bytes; the tests use mode 2 for plan mode and 1 outside it.
    std::memcpy(record + 52, &mode, 4);
    std::memcpy(record + 84, &centre, 4);
    fmc->navDisplay.Attach(record);
    return record;
  }
  uint32_t Centre(const uint8_t* record) {
    uint32_t centre;
    std::memcpy(&centre, record + 84, 4);
    return centre;
  }

  // Row 6 is the dashed separator over the INDEX prompt; the final "> " line is the empty bottom
  // line.
  static constexpr const char* BottomRows =
      "6 ------------------------------|------------------------------\n6 <INDEX||\n> \n";
};

TEST_F(LegsPageTest, WithoutAPlanThereIsNoRoute) {
  fmc->ShowLegs();
  Tick();
  EXPECT_EQ(Screen(), std::string("ACT RTE   LEGS 1/1\n1 |\n1 NO ROUTE||\n") +
                          "2 |\n2 ||\n3 |\n3 ||\n4 |\n4 ||\n5 |\n5 ||\n" + BottomRows);
  EXPECT_FALSE(fmc->IsFirstLineHighlighted());
}

// Active waypoint 3 of 10: 3..7 on the first sub-page, 8 alone on the
// second; the destination is never listed.
TEST_F(LegsPageTest, ActiveWaypointThreeOfTen) {
  LoadTenWaypoints(3);
  EXPECT_EQ(Screen(), "ACT RTE   LEGS 1/2\n" + LegLine(1, 3) + LegLine(2, 4) + LegLine(3, 5) + LegLine(4, 6) +
                          LegLine(5, 7) + BottomRows);
  EXPECT_TRUE(fmc->IsFirstLineHighlighted());
  // The active line shows the distance left to it, not its leg's length.
  EXPECT_NE(fmc->GetLabelLine(6), DistanceLabel(plan.LegDistanceM(3)));

  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(),
            "ACT RTE   LEGS 2/2\n" + LegLine(1, 8) + "2 |\n2 ||\n3 |\n3 ||\n4 |\n4 ||\n5 |\n5 ||\n" + BottomRows);
  EXPECT_FALSE(fmc->IsFirstLineHighlighted());
}

TEST_F(LegsPageTest, TheOriginLineHasNoLegLabels) {
  LoadTenWaypoints(0);
  // Label index 0 is row 1's left label, where the course goes, and index 6 its right label with
  // the distance; the origin has no leg into it, so both are empty.
  EXPECT_EQ(fmc->GetLabelLine(0), std::string(""));
  EXPECT_EQ(fmc->GetLabelLine(6), std::string(""));
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  EXPECT_EQ(Screen().substr(0, Screen().find("2 ")), "ACT RTE   LEGS 1/2\n1 |\n1 KSEA||---/-----\n");
}

// Lines run from the active waypoint to the one before the destination, five per sub-page and at
// least one: active 3 of 10 lists 3..8, six lines, two sub-pages; active 9 lists none yet keeps
// one; six waypoints from 0 fill one exactly, seven need two.
TEST_F(LegsPageTest, PageCountFollowsTheActiveWaypoint) {
  struct Case {
    std::vector<std::string> idents;
    size_t active;
    uint32_t pageCount;
  } cases[] = {
      {{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}, 3, 2},
      {{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}, 0, 2},
      {{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}, 9, 1},
      {{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "KPDX"}, 0, 1},
      {{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KPDX"}, 0, 2},
      {{"KSEA", "KPDX"}, 1, 1},
  };
  // Each case reloads the plan and reselects LEGS before pageCount is read.
  for (const Case& c : cases) {
    LoadPlan(c.idents);
    SetActiveWaypoint(c.active);
    Settle();
    fmc->ShowLegs();
    Tick();
    EXPECT_EQ(fmc->pageCount, c.pageCount) << c.idents.size() << " waypoints, active " << c.active;
  }
}

TEST_F(LegsPageTest, AHundredWaypointsFromTheFirstLeg) {
  LoadGeneratedPlan(100);
  Settle();
  fmc->ShowLegs();
  Tick();
  // The list starts at waypoint 1 and ends at 98: 98 lines make 20 sub-pages, the last starting at
  // 1 + 19 × 5 = 96 with three lines.
  EXPECT_EQ(fmc->pageCount, 20u);
  fmc->PreviousPage();  // wraps to the last sub-page
  Tick();
  EXPECT_EQ(fmc->pageIndex, 19u);
  EXPECT_EQ(Screen(), "ACT RTE   LEGS 20/20\n" + LegLine(1, 96) + LegLine(2, 97) + LegLine(3, 98) +
                          "4 |\n4 ||\n5 |\n5 ||\n" + BottomRows);
}

TEST_F(LegsPageTest, CopyThenDirectToIt) {
  LoadTenWaypoints(3);
  Press("3L");  // copies TOLEE, two lines below the active one
  EXPECT_EQ(BottomLine(), "TOLEE");
  // The copy remembers the waypoint's index, 5, not its line number.
  EXPECT_EQ(fmc->selectedLegIndex, 5u);
  // 1L is the active line: with a copy held it goes direct, OLM and CARRO give way to T-P so TOLEE
  // follows it, and index 3 now holds T-P.
  Press("1L");
  EXPECT_EQ(PlanIdents(),
            (std::vector<std::string>{"KSEA", "SEA", "FOURT", "T-P", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(plan.activeIndex(), 3u);
  EXPECT_EQ(BottomLine(), "");
  // The copy is used up: bottom line and selection are both cleared.
  EXPECT_EQ(fmc->selectedLegIndex, 0u);
}

TEST_F(LegsPageTest, CopyThenCloseUp) {
  LoadTenWaypoints(3);
  Press("4L");  // KELSO
  Press("2L");  // CARRO and TOLEE go, KELSO moves up to line 2
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "FOURT", "OLM", "KELSO", "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(BottomLine(), "");
  Settle();
  EXPECT_STREQ(fmc->GetDataLine(1), "KELSO");

  // A line below the copied one closes nothing up; the copy is dropped.
  Press("2L");
  Press("4L");
  EXPECT_EQ(plan.size(), 8u);
  EXPECT_EQ(fmc->selectedLegIndex, 0u);
  EXPECT_EQ(BottomLine(), "");
}

TEST_F(LegsPageTest, ClearDropsTheCopy) {
  LoadTenWaypoints(3);
  Press("3L");
  // With no message showing, this OnDelete empties the scratchpad and drops the copy instead of
  // entering delete mode.
  fmc->OnDelete();
  EXPECT_EQ(fmc->selectedLegIndex, 0u);
  Press("1L");  // now a plain copy again, not a direct-to
  EXPECT_EQ(plan.size(), 10u);
  // With nothing selected and an empty scratchpad, 1L copies the active waypoint OLM.
  EXPECT_EQ(BottomLine(), "OLM");
}

TEST_F(LegsPageTest, DeleteThenALineRemovesItsWaypoint) {
  LoadTenWaypoints(3);
  // The scratchpad is empty, so OnDelete turns on delete mode, shown as DELETE.
  fmc->OnDelete();
  Tick();
  EXPECT_EQ(BottomLine(), "DELETE");
  Press("2L");
  EXPECT_FALSE(fmc->deleteMode);
  EXPECT_EQ(PlanIdents(),
            (std::vector<std::string>{"KSEA", "SEA", "FOURT", "OLM", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}));
}

TEST_F(LegsPageTest, AnEntryGoesInBeforeTheLineOrDirectOnTheActiveOne) {
  LoadTenWaypoints(3);
  Type("BTG");
  Press("3L");
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "BTG", "TOLEE", "KELSO",
                                                    "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(fmc->currentPage, BoeingPage::Legs);
  EXPECT_EQ(BottomLine(), "");
  Settle();

  Type("SEA");
  // A typed direct-to puts T-P and the entry before the old active waypoint and removes nothing:
  // 11 waypoints become 13.
  Press("1L");  // direct to a waypoint typed in
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "FOURT", "T-P", "SEA", "OLM", "CARRO", "BTG",
                                                    "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(plan.activeIndex(), 3u);
}

TEST_F(LegsPageTest, RightKeysTakeNoEntry) {
  LoadTenWaypoints(3);
  Type("BTG");
  for (const char* key : {"1R", "2R", "5R", "6R"}) {
    // Each right key refuses the entry and leaves the plan at ten waypoints.
    Press(key);
    EXPECT_EQ(plan.size(), 10u) << key;
  }
  EXPECT_EQ(BottomLine(), "INVALID ENTRY");
  // OnClear takes the message away first, bringing back the scratchpad text.
  fmc->OnClear();
  EXPECT_EQ(BottomLine(), "BTG");
  fmc->OnDelete();
  // OnDelete has emptied the scratchpad, so 2R has nothing to copy and selects nothing.
  Press("2R");
  EXPECT_EQ(BottomLine(), "");
  EXPECT_EQ(fmc->selectedLegIndex, 0u);
}

TEST_F(LegsPageTest, IndexKeyAndKeysBelowTheRoute) {
  LoadPlan({"KSEA", "SEA", "KPDX"});
  Settle();
  fmc->ShowLegs();
  Tick();
  Press("3L");  // no waypoint there
  EXPECT_EQ(BottomLine(), "");
  EXPECT_EQ(fmc->selectedLegIndex, 0u);
  // 6L is the INDEX prompt.
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::InitRefIndex);
}

TEST_F(LegsPageTest, PlanModeMarksAndStepsTheCentreWaypoint) {
  LoadTenWaypoints(3);
  uint8_t* record = SharedRecord(2, 4);
  Tick();
  for (uint32_t k = 0; k < 6; ++k) {
    EXPECT_STREQ(fmc->GetCentreLine(k), k == 1 ? "<CTR>" : "") << k;
  }
  EXPECT_STREQ(fmc->GetDataLine(11), "STEP>");

  // It walks down the lines shown and wraps to the first.
  const uint32_t steps[] = {5, 6, 7, 3, 4};
  // From 4 each 6R moves one line down; after 7 it wraps to 3, the first line shown.
  for (uint32_t expected : steps) {
    Press("6R");
    EXPECT_EQ(Centre(record), expected);
  }
  // From before the sub-page it starts on its first line.
  std::memcpy(record + 84, "\x01\x00\x00\x00", 4);
  Press("6R");
  EXPECT_EQ(Centre(record), 3u);
  // On the last sub-page it stops before the destination.
  fmc->NextPage();
  Tick();
  Press("6R");
  EXPECT_EQ(Centre(record), 8u);
  Press("6R");
  EXPECT_EQ(Centre(record), 8u);
  Tick();
  EXPECT_STREQ(fmc->GetCentreLine(0), "<CTR>");

  // Only the centre index is ever written.
  for (size_t i = 0; i < sim::Simulation::SharedRecordBytes; ++i) {
    if (i >= 84 && i < 88) continue;
    if (i >= 52 && i < 56) continue;
    ASSERT_EQ(record[i], 0xA5) << "byte " << i;
  }
}

TEST_F(LegsPageTest, OutsidePlanModeThereIsNoCentreOrStep) {
  LoadTenWaypoints(3);
  // Mode 1: no markers, and 6R neither steps the centre nor edits the plan.
  uint8_t* record = SharedRecord(1, 4);
  Tick();
  for (uint32_t k = 0; k < 6; ++k) EXPECT_STREQ(fmc->GetCentreLine(k), "") << k;
  EXPECT_STREQ(fmc->GetDataLine(11), "");
  Press("6R");
  EXPECT_EQ(Centre(record), 4u);
  EXPECT_EQ(plan.size(), 10u);
}

}  // namespace
}  // namespace fmc::testing
