// DIR: direct to a typed waypoint or to a listed one.
#include <gtest/gtest.h>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

const std::vector<std::string> TenWaypoints = {"KSEA",  "SEA",   "FOURT", "OLM", "CARRO",
                                               "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"};

class DirectToPageTest : public FmcTest<AirbusFMC> {
 protected:
  void LoadAndShow(size_t active) {
    LoadPlan(TenWaypoints);
    SetActiveWaypoint(active);
    Settle();
    Open(AirbusPage::FlightPlan);  // F-PLN sets the list's first line
    Open(AirbusPage::DirectTo);
  }
};

TEST_F(DirectToPageTest, WithoutAPlanThereIsNoFlightPlan) {
  Open(AirbusPage::DirectTo);
  EXPECT_EQ(Screen(), "DIR\n1 |\n1 NO FPLN|\n2 |\n2 |\n3 |\n3 |\n4 |\n4 |\n5 |\n5 |\n6 |\n6 |\n> \n");
  EXPECT_EQ(Colours().substr(0, 10), "1 w w|c g\n");
}

TEST_F(DirectToPageTest, ListsTheWaypointsAfterTheFirstLine) {
  LoadAndShow(2);
  EXPECT_EQ(Screen(),
            "DIR\n1 |\n1 [   ]|\n2 |\n2 FOURT|\n3 |\n3 OLM|\n4 |\n4 CARRO|\n5 |\n5 TOLEE|\n6 |\n6 KELSO|\n> \n");
  // The entry field cyan, the active waypoint white.
  EXPECT_EQ(Colours(),
            "1 w w|c g\n"
            "2 w w|w g\n"
            "3 w w|g g\n"
            "4 w w|g g\n"
            "5 w w|g g\n"
            "6 w w|g g\n");
}

TEST_F(DirectToPageTest, ThreeLeftGoesDirectToTheListedWaypointAndShowsTheFlightPlan) {
  LoadAndShow(1);
  Press("3L");  // FOURT
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "T/P", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA",
                                                    "BTG", "KPDX"}));
  EXPECT_EQ(plan.activeIndex(), 1u);
  EXPECT_EQ(fmc->currentPage, AirbusPage::FlightPlan);
}

// The plan sequenced while another page was shown: DIR lists from the
// active waypoint on all the same, and its keys pick what it lists.
TEST_F(DirectToPageTest, TheListFollowsTheActiveWaypoint) {
  LoadAndShow(1);
  Open(AirbusPage::Init);
  SetActiveWaypoint(5);
  Settle();
  Open(AirbusPage::DirectTo);
  EXPECT_EQ(Screen(),
            "DIR\n1 |\n1 [   ]|\n2 |\n2 TOLEE|\n3 |\n3 KELSO|\n4 |\n4 COUGA|\n5 |\n5 BTG|\n6 |\n6 KPDX|\n> \n");
  Press("3L");
  EXPECT_EQ(PlanIdents(),
            (std::vector<std::string>{"KSEA", "SEA", "FOURT", "OLM", "CARRO", "T/P", "KELSO", "COUGA", "BTG", "KPDX"}));
}

TEST_F(DirectToPageTest, OneLeftGoesDirectToTheTypedWaypoint) {
  LoadAndShow(1);
  Type("OLM");
  Press("1L");
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "T/P", "OLM", "SEA", "FOURT", "OLM", "CARRO", "TOLEE",
                                                    "KELSO", "COUGA", "BTG", "KPDX"}));
  EXPECT_EQ(BottomLine(), "");
}

// Nothing typed: no lookup of an empty ident, no message, no change.
TEST_F(DirectToPageTest, OneLeftWithAnEmptyScratchpadDoesNothing) {
  LoadAndShow(1);
  Press("1L");
  Tick();
  EXPECT_EQ(PlanIdents(), TenWaypoints);
  EXPECT_EQ(BottomLine(), "");
  EXPECT_EQ(fmc->currentPage, AirbusPage::DirectTo);
  EXPECT_EQ(fmc->activity, 0);
}

}  // namespace
}  // namespace fmc::testing
