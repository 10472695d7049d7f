// SELECT DESIRED WPT: choosing among facilities that share an ident.
#include <gtest/gtest.h>

#include <cstdio>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

class MultiplesPageTest : public FmcTest<BoeingFMC> {
 protected:
  // YKM names two VORs, two NDBs and three fixes in the test set.
  void InsertYkmFromLegs(uint32_t legsPageIndex = 0) {
    LoadPlan({"KSEA", "SEA", "FOURT", "OLM", "CARRO", "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"});
    Settle();
    fmc->ShowLegs();
    fmc->pageIndex = legsPageIndex;
    Tick();
    Type("YKM");
    Press("3L");
    Settle();
  }
  // Distance from the parked aircraft, as the list shows it.
  std::string Nm(size_t matchIndex) {
    const std::vector<navdata::FacilityRef> found = database.FindIdent("YKM", navdata::AllFacilityKinds);
    return std::to_string(
               static_cast<int>(geo::DistanceNm(AircraftPosition(), database.PositionOf(found[matchIndex])))) +
           " NM";
  }
};

TEST_F(MultiplesPageTest, SevenItemsOnTwoSubPages) {
  InsertYkmFromLegs();
  ASSERT_EQ(fmc->currentPage, BoeingPage::Multiples);
  EXPECT_EQ(Screen(),
            "SELECT DESIRED WPT 1/2\n"
            "1 YKM|VOR\n1 116.000||" +
                Nm(0) +
                "\n"
                "2 YKM|VOR\n2 114.200||" +
                Nm(1) +
                "\n"
                "3 YKM|NDB\n3 371.0||" +
                Nm(2) +
                "\n"
                "4 YKM|NDB\n4 244.0||" +
                Nm(3) +
                "\n"
                "5 YKM|INT\n5 ---||" +
                Nm(4) +
                "\n"
                "6 |\n6 <RETURN||\n> YKM\n");
  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(),
            "SELECT DESIRED WPT 2/2\n"
            "1 YKM|INT\n1 ---||" +
                Nm(5) +
                "\n"
                "2 YKM|INT\n2 ---||" +
                Nm(6) +
                "\n"
                "3 |\n3 ||\n4 |\n4 ||\n5 |\n5 ||\n"
                "6 |\n6 <RETURN||\n> YKM\n");
  // No item on line 3 here.
  Press("3L");
  Press("3R");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Multiples);
  EXPECT_EQ(plan.size(), 10u);
  // Staying on the page keeps the sub-page.
  Tick();
  EXPECT_EQ(fmc->pageIndex, 1u);
}

// 1R and 1L pick the same item: the first YKM VOR goes in before line 3
// (waypoint 3, the active one being 1) and LEGS comes back.
TEST_F(MultiplesPageTest, RightKeySelectsLikeLeftKey) {
  for (const char* key : {"1L", "1R"}) {
    SCOPED_TRACE(key);
    InsertYkmFromLegs(0);
    fmc->NextPage();      // the choice is on line 1 of sub-page 2 ...
    fmc->PreviousPage();  // ... and back on sub-page 1
    Tick();
    Press(key);
    ASSERT_EQ(plan.size(), 11u);
    EXPECT_EQ(plan.waypoints()[3].icaoKey, "VK1    YKM");
    EXPECT_EQ(fmc->currentPage, BoeingPage::Legs);
    EXPECT_EQ(fmc->pageIndex, 0u);
    EXPECT_EQ(BottomLine(), "");
  }
}

TEST_F(MultiplesPageTest, ChoosingOnTheSecondSubPageReturnsToTheLegsSubPage) {
  InsertYkmFromLegs(1);           // LEGS sub-page 2: line 3 is waypoint 8
  EXPECT_EQ(fmc->pageIndex, 0u);  // the list starts on its first sub-page
  fmc->NextPage();
  Tick();
  Press("2R");  // the last fix
  ASSERT_EQ(plan.size(), 11u);
  EXPECT_EQ(plan.waypoints()[8].icaoKey, "WK6    YKM");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Legs);
  EXPECT_EQ(fmc->pageIndex, 1u);
}

TEST_F(MultiplesPageTest, ReturnGoesBackToWhereTheLookupStarted) {
  InsertYkmFromLegs(1);
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Legs);
  EXPECT_EQ(fmc->pageIndex, 1u);
  EXPECT_EQ(plan.size(), 10u);
  // The typed ident stays for another try.
  EXPECT_EQ(BottomLine(), "YKM");

  // A VOR looked up on DATA goes back to DATA.
  fmc->ClearScratchpad();
  fmc->currentPage = BoeingPage::DataIndex;
  Tick();
  Type("YKM");
  Press("2L");
  Settle();
  ASSERT_EQ(fmc->currentPage, BoeingPage::Multiples);
  EXPECT_EQ(fmc->pageCount, 1u);
  EXPECT_STREQ(fmc->GetLabelLine(7), "VOR");
  EXPECT_STREQ(fmc->GetDataLine(2), "");
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::DataIndex);
}

}  // namespace
}  // namespace fmc::testing
