// MULTIPLES: several facilities share an ident; the pilot picks one.
#include <gtest/gtest.h>

#include "fmc/core/icaokey.h"
#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

class MultiplesPageTest : public FmcTest<AirbusFMC> {
 protected:
  void LookUp(int32_t page, const char* ident, const char* key) {
    Open(page);
    fmc->ClearScratchpad();
    Type(ident);
    Press(key);
    Settle();
  }
  std::string DistanceLabel(uint32_t item) {
    return "  " + std::to_string(static_cast<int>(fmc->candidates[item].distance)) + " NM   ";
  }
};

TEST_F(MultiplesPageTest, WithNothingFoundThereIsNoNavaid) {
  Open(AirbusPage::Multiples);
  EXPECT_EQ(Screen(), "MULTIPLES\n1 |\n1 NO NAVAID|\n2 |\n2 |\n3 |\n3 |\n4 |\n4 |\n5 |\n5 |\n6 |\n6 <RETURN|\n> \n");
}

// Each kind of lookup shows its own right column.
TEST_F(MultiplesPageTest, TheRightColumnFollowsTheLookup) {
  struct Case {
    int32_t page;
    const char* key;
    const char* vor;  // the Yakima VOR's line, left|right
  } cases[] = {
      {AirbusPage::RadioNav, "1L", "YKM|116.000"},       // tuning NAV 1: MHz
      {AirbusPage::RadioNav, "5R", nullptr},             // tuning ADF 2: NDBs only
      {AirbusPage::DataIndex, "2L", "YKM 116.000|VOR"},  // VOR information
  };
  for (const Case& c : cases) {
    LookUp(c.page, "YKM", c.key);
    ASSERT_EQ(fmc->currentPage, AirbusPage::Multiples) << c.key;
    ASSERT_EQ(fmc->candidateCount, 2) << c.key;
    for (uint32_t i = 0; i < 2; ++i) {
      const Candidate& item = fmc->candidates[i];
      std::string line = std::string(fmc->GetDataLine(i)) + "|" + fmc->GetDataLine(i + 6);
      EXPECT_EQ(fmc->GetLabelLine(i + 1), DistanceLabel(i)) << c.key;
      if (c.vor && IcaoRegion(item.icao) == "K1") {
        EXPECT_EQ(line, c.vor) << c.key;
      }
      if (!c.vor) {
        EXPECT_EQ(line.substr(line.find('|')), IcaoRegion(item.icao) == "K2" ? "|371.0" : "|244.0");
      }
    }
    Press("6L");
    EXPECT_EQ(fmc->currentPage, c.page == AirbusPage::RadioNav ? AirbusPage::RadioNav : AirbusPage::DataIndex);
  }
}

// A waypoint entry finds every kind: the left data carries the frequency
// of VORs and NDBs, the right one the kind; the arrows scroll the seven.
TEST_F(MultiplesPageTest, AWaypointEntryListsEveryKindAndScrolls) {
  LoadPlan({"KSEA", "SEA", "KPDX"});
  Settle();
  LookUp(AirbusPage::FlightPlan, "YKM", "2L");
  ASSERT_EQ(fmc->currentPage, AirbusPage::Multiples);
  ASSERT_EQ(fmc->candidateCount, 7);
  EXPECT_TRUE(fmc->HasMoreBelow());
  fmc->OnUpArrow();
  fmc->OnUpArrow();
  fmc->OnUpArrow();
  EXPECT_EQ(fmc->firstListedMultiple, 2u);
  Tick();
  std::string expected = "MULTIPLES\n1 |\n";
  for (uint32_t row = 0; row < 5; ++row) {
    const Candidate& item = fmc->candidates[row + 2];
    const std::string n = std::to_string(row + 1) + " ", next = std::to_string(row + 2) + " ";
    char left[32];
    std::string right;
    switch (IcaoKind(item.icao)) {
      case 'V':
        std::snprintf(left, sizeof left, "YKM %.3f", item.frequency);
        right = "VOR";
        break;
      case 'N':
        std::snprintf(left, sizeof left, "YKM %.1f", item.frequency);
        right = "NDB";
        break;
      default:
        std::snprintf(left, sizeof left, "YKM");
        right = "INT";
        break;
    }
    expected += n + left + "|" + right + "\n" + next + DistanceLabel(row + 2) + "|\n";
  }
  expected += "6 <RETURN|\n> YKM\n";  // the entry stays until an item is picked
  EXPECT_EQ(Screen(), expected);
  EXPECT_EQ(Colours(),
            "1 w w|c c\n"
            "2 c c|c c\n"
            "3 c c|c c\n"
            "4 c c|c c\n"
            "5 c c|c c\n"
            "6 c c|w g\n");

  // 1L picks the first item shown and inserts it where the entry was made.
  const std::string picked(IcaoIdent(fmc->candidates[2].icao));
  Press("1L");
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", picked, "SEA", "KPDX"}));
  EXPECT_EQ(fmc->currentPage, AirbusPage::FlightPlan);
  EXPECT_EQ(BottomLine(), "");
}

TEST_F(MultiplesPageTest, ReturnGoesBackToThePageThatStartedTheLookup) {
  struct Case {
    int32_t requestKind;
    int32_t page;
  } cases[] = {
      {RequestInsertWaypoint, AirbusPage::FlightPlan}, {RequestPlaceBearingDistance, AirbusPage::FlightPlan},
      {RequestDirectTo, AirbusPage::DirectTo},         {RequestVorInfo, AirbusPage::DataIndex},
      {RequestNdbInfo, AirbusPage::DataIndex},         {RequestTuneNav1, AirbusPage::RadioNav},
      {RequestTuneAdf2, AirbusPage::RadioNav},
  };
  for (const Case& c : cases) {
    fmc->requestKind = c.requestKind;
    Open(AirbusPage::Multiples);
    Press("6L");
    EXPECT_EQ(fmc->currentPage, c.page) << c.requestKind;
  }
}

}  // namespace
}  // namespace fmc::testing
