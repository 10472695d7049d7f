// INIT/REF INDEX, IDENT, POS INIT and PERF INIT.
#include <gtest/gtest.h>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

using InitRefPagesTest = FmcTest<BoeingFMC>;

// The first Tick, with no page chosen, draws INIT/REF INDEX, the page a new BoeingFMC starts on.
TEST_F(InitRefPagesTest, TheStartPageIsTheIndex) {
  Tick();
  EXPECT_EQ(Screen(), R"(INIT/REF INDEX 1/1
1 |
1 <IDENT||NAV DATA>
2 |
2 <POS||
3 |
3 <PERF||
4 |
4 <TAKEOFF||
5 |
5 <APPROACH||
6 |
6 ||
> 
)");
}

TEST_F(InitRefPagesTest, IndexKeysLeadToThePages) {
  struct Case {
    int32_t from;
    const char* key;
    int32_t to;
  } cases[] = {
      {BoeingPage::InitRefIndex, "1L", BoeingPage::Ident},
      {BoeingPage::InitRefIndex, "2L", BoeingPage::PosInit},
      {BoeingPage::InitRefIndex, "3L", BoeingPage::PerfInit},
      {BoeingPage::InitRefIndex, "1R", BoeingPage::DataIndex},
      {BoeingPage::InitRefIndex, "4L", BoeingPage::InitRefIndex},  // TAKEOFF leads nowhere
      {BoeingPage::InitRefIndex, "5L", BoeingPage::InitRefIndex},  // nor APPROACH
      {BoeingPage::Ident, "6L", BoeingPage::InitRefIndex},
      {BoeingPage::Ident, "6R", BoeingPage::PosInit},
      {BoeingPage::PosInit, "6L", BoeingPage::InitRefIndex},
      {BoeingPage::PosInit, "6R", BoeingPage::Route},
      {BoeingPage::PerfInit, "6L", BoeingPage::InitRefIndex},
      {BoeingPage::PerfInit, "6R", BoeingPage::PerfInit},
  };
  // Each case sets currentPage directly and presses one key, so only that page's key handling is
  // checked, not how the page was reached.
  for (const Case& c : cases) {
    fmc->currentPage = c.from;
    Press(c.key);
    EXPECT_EQ(fmc->currentPage, c.to) << "page " << c.from << " key " << c.key;
  }
}

TEST_F(InitRefPagesTest, IdentNamesTheUnitAndItsData) {
  // The title still reads 1/1, so IDENT does not take its page count from this leftover index.
  fmc->pageIndex = 3;  // left over from another page
  fmc->currentPage = BoeingPage::Ident;
  Tick();
  EXPECT_EQ(Screen(), R"(IDENT 1/1
1 MODEL|
1 BOEING||
2 NAV DATA|
2 FSX GPS||
3 |
3 ||
4 |
4 ||
5 |
5 ||
6 |
6 ||
> 
)");
}

TEST_F(InitRefPagesTest, PosInitShowsThePresentPosition) {
  // The position is shown in degrees, minutes and seconds: 0.449° × 60 = 26.94', and 0.94' × 60 =
  // 56.40". The longitude gives 18' and 32.40" the same way.
  simulation.Aircraft().latitudeDeg = 47.449;
  simulation.Aircraft().longitudeDeg = -122.309;
  fmc->ShowPosInit();
  Tick();
  EXPECT_EQ(Screen(), R"(POS INIT 1/1
1 |LAST POS
1 N47°26'56.40||W122°18'32.40
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |SET IRS POS
5 N47°26'56.40||W122°18'32.40
6 ------------------------------|------------------------------
6 <INDEX||ROUTE>
> 
)");
  // It follows the aircraft at every tick.
  simulation.Aircraft().latitudeDeg = -33.941667;
  simulation.Aircraft().longitudeDeg = 151.17;
  Tick();
  // The literal is split after the escape because a hex escape takes every hex digit that follows
  // it. For -33.941667, 0.941667° × 60 = 56.5', which gives 56' and 30.00".
  EXPECT_STREQ(fmc->GetDataLine(0),
               "S33\xB0"
               "56'30.00");
  // Index 6 is the right half of the first row; 0.17° is 10.2', so the seconds are 12.00.
  EXPECT_STREQ(fmc->GetDataLine(6),
               "E151\xB0"
               "10'12.00");
}

TEST_F(InitRefPagesTest, PerfInitShowsWeightsAndTheDefaults) {
  // Weights show in thousands of pounds, and ZFW is gross weight less fuel: 146.3 − 20.0 = 126.3.
  simulation.Aircraft().totalWeightLb = 146300.0;
  simulation.Aircraft().fuelWeightLb = 20000.0;
  fmc->currentPage = BoeingPage::PerfInit;
  Tick();
  EXPECT_EQ(Screen(), R"(PERF INIT 1/1
1 GW/CRZ CG|CRZ ALT
1 146.3/25.0%||33000
2 FUEL|CRZ WIND
2 20.0||---°/---
3 ZFW|
3 126.3||
4 RESERVES|
4 --.-||
5 COST INDEX|TRANS ALT
5 50||18000
6 ------------------------------|------------------------------
6 <INDEX||
> 
)");
  // Burning fuel lowers both weights; the zero fuel weight stays.
  simulation.Aircraft().totalWeightLb = 140000.0;
  // 140000 − 13700 is again 126300, so ZFW stays at 126.3.
  simulation.Aircraft().fuelWeightLb = 13700.0;
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(0), "140.0/25.0%");
  EXPECT_STREQ(fmc->GetDataLine(1), "13.7");
  EXPECT_STREQ(fmc->GetDataLine(2), "126.3");
}

// A three-digit cruise entry is a flight level in hundreds of feet (984 gives 98400), while 999
// would give 99900 and is refused. Four or five digits are taken as feet. A refused entry leaves
// the defaults of 33000 and cost index 50. A cost index is read from its leading digits, even
// after a leading space.
TEST_F(InitRefPagesTest, PerfInitEntries) {
  const auto cruise = [](const FMC& f) { return f.cruiseAltitude; };
  const auto transition = [](const FMC& f) { return f.transitionAltitude; };
  const auto costIndex = [](const FMC& f) { return f.costIndex; };
  struct Case {
    const char* key;
    const char* entry;
    // The unary + in the table turns each captureless lambda into this plain function pointer.
    int32_t (*field)(const FMC&);
    int32_t expected;  // the field afterwards
    const char* bottom;
  } cases[] = {
      {"1R", "350", +cruise, 35000, ""},
      {"1R", "35000", +cruise, 35000, ""},
      {"1R", "984", +cruise, 98400, ""},
      {"1R", "999", +cruise, 33000, "ENTRY OUT OF RANGE"},
      {"1R", "35050", +cruise, 35050, ""},
      {"1R", "1000", +cruise, 1000, ""},
      {"1R", "0", +cruise, 33000, "INVALID ENTRY"},
      {"1R", "-350", +cruise, 33000, "INVALID ENTRY"},
      {"1R", "FL350", +cruise, 33000, "INVALID ENTRY"},
      {"1R", "", +cruise, 33000, "INVALID ENTRY"},
      {"5R", "180", +transition, 18000, ""},
      {"5R", "10000", +transition, 10000, ""},
      {"5L", "ABC", +costIndex, 50, "INVALID ENTRY"},
      {"5L", "80XY", +costIndex, 80, ""},
      {"5L", " 120", +costIndex, 120, ""},
      {"5L", "0", +costIndex, 50, "INVALID ENTRY"},
  };
  for (const Case& c : cases) {
    // A fresh FMC for each case, so an entry taken in one case does not change the default the
    // next case checks.
    fmc = std::make_unique<BoeingFMC>();
    fmc->currentPage = BoeingPage::PerfInit;
    Type(c.entry);
    Press(c.key);
    EXPECT_EQ(c.field(*fmc), c.expected) << c.key << " " << c.entry;
    EXPECT_EQ(BottomLine(), c.bottom) << c.key << " " << c.entry;
    // A refused entry stays for correction once the message is cleared.
    fmc->OnClear();
    // An accepted entry leaves the scratchpad empty; after a refusal, CLR removes the message and
    // the typed entry shows again.
    EXPECT_EQ(BottomLine(), c.bottom[0] == '\0' ? "" : c.entry) << c.key << " " << c.entry;
  }
  // What was taken shows at the next tick.
  fmc = std::make_unique<BoeingFMC>();
  fmc->currentPage = BoeingPage::PerfInit;
  Type("370");
  Press("1R");
  Tick();
  // Index 6 is CRZ ALT, on the right of the first row.
  EXPECT_STREQ(fmc->GetDataLine(6), "37000");
}

// The refresh every half second used to put the plan's altitude back.
TEST_F(InitRefPagesTest, ATypedCruiseAltitudeSticksOverThePlans) {
  LoadPlan({"KSEA", "KPDX"});
  plan.SetCruisingAltitudeM(10000.0);  // 32808 ft
  Settle();
  fmc->currentPage = BoeingPage::PerfInit;
  Tick();
  // The plan's 32808 ft shows in whole hundreds, as 32800.
  ASSERT_STREQ(fmc->GetDataLine(6), "32800");
  Type("370");
  Press("1R");
  // Settle runs the periodic refresh, and the typed 37000 must survive it.
  Settle();
  EXPECT_STREQ(fmc->GetDataLine(6), "37000");
  // A new plan brings its own.
  LoadPlan({"KSEA", "KOLM"});
  plan.SetDescription("KSEA to KOLM");
  plan.SetCruisingAltitudeM(3000.0);  // 9842 ft
  Settle();
  fmc->currentPage = BoeingPage::PerfInit;
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(6), "9800");
}

}  // namespace
}  // namespace fmc::testing
