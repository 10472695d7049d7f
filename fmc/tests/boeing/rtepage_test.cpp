// The RTE page: entries on the first sub-page, the route on the later ones.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fmc/tests/support/fmctest.h"
#include "fmc/tests/support/testfiles.h"

namespace fmc::testing {
namespace {

class RtePageTest : public FmcTest<BoeingFMC> {
 protected:
  void ShowRoute() {
    fmc->ShowRoute();
    Tick();
  }
};

TEST_F(RtePageTest, WithoutAPlanTheAirportsAreBoxes) {
  ShowRoute();
  EXPECT_EQ(Screen(), R"(RTE 1/2
1 ORIGIN|DEST
1 □□□□||□□□□
2 CO ROUTE|FLT NO.
2 -----||
3 RUNWAY|
3 -----||
4 |ROUTE
4 ||REQUEST>
5 ------------------------------|------------------------------
5 ||
6 |
6 ||PERF INIT>
> 
)");
  // The box is the glyph 0x7F, four times.
  EXPECT_STREQ(fmc->GetDataLine(0), "\x7F\x7F\x7F\x7F");
  EXPECT_STREQ(fmc->GetDataLine(6), "\x7F\x7F\x7F\x7F");

  // Nothing entered: 1L and 1R copy nothing; SAVE does nothing.
  for (const char* key : {"1L", "1R", "4L", "2R", "3L"}) Press(key);
  Tick();
  EXPECT_EQ(BottomLine(), "");

  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 2/2
1 |
1 NO ROUTE||
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
6 ------------------------------|------------------------------
6 ||PERF INIT>
> 
)");
}

TEST_F(RtePageTest, OriginThenDestinationBuildTheRoute) {
  ShowRoute();
  Type("KSEA");
  Press("1L");
  Settle();
  // Accepted with no plan yet: the ident shows and the scratchpad is empty.
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  EXPECT_STREQ(fmc->GetDataLine(6), "\x7F\x7F\x7F\x7F");
  EXPECT_EQ(BottomLine(), "");
  EXPECT_TRUE(plan.empty());

  Type("KPDX");
  Press("1R");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
  Type("KST123");
  Press("2R");
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 1/2
1 ORIGIN|DEST
1 KSEA||KPDX
2 CO ROUTE|FLT NO.
2 -----||KST123
3 RUNWAY|
3 -----||
4 SAVE|ROUTE
4 <ROUTE||REQUEST>
5 ------------------------------|------------------------------
5 ||
6 |
6 ||PERF INIT>
> 
)");

  // An empty scratchpad takes a copy of an entered airport.
  Press("1R");
  EXPECT_EQ(BottomLine(), "KPDX");
}

// Building the route needs both airports: a destination typed first waits
// for the origin.
TEST_F(RtePageTest, DestinationBeforeOriginWaitsForTheOrigin) {
  ShowRoute();
  Type("KPDX");
  Press("1R");
  Settle();
  EXPECT_TRUE(plan.empty());
  EXPECT_STREQ(fmc->GetDataLine(0), "\x7F\x7F\x7F\x7F");
  EXPECT_STREQ(fmc->GetDataLine(6), "KPDX");
  EXPECT_EQ(BottomLine(), "");

  Type("KSEA");
  Press("1L");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  EXPECT_STREQ(fmc->GetDataLine(6), "KPDX");
  EXPECT_EQ(BottomLine(), "");
}

// A refused origin is no origin: the destination typed after it waits, and
// builds the route from the origin found next.
TEST_F(RtePageTest, DestinationAfterARefusedOriginWaitsForAFoundOne) {
  ShowRoute();
  Type("KZZZ");
  Press("1L");
  Settle();
  ASSERT_EQ(BottomLine(), "DEP NOT FOUND");
  fmc->ClearMessage();
  fmc->ClearScratchpad();
  Type("KPDX");
  Press("1R");
  Settle();
  EXPECT_TRUE(plan.empty()) << PlanIdents().front();
  EXPECT_STREQ(fmc->GetDataLine(0), "\x7F\x7F\x7F\x7F");
  EXPECT_STREQ(fmc->GetDataLine(6), "KPDX");

  // Another unknown origin: still waiting.
  Type("KQQQ");
  Press("1L");
  Settle();
  EXPECT_EQ(BottomLine(), "DEP NOT FOUND");
  EXPECT_TRUE(plan.empty());
  fmc->ClearMessage();
  fmc->ClearScratchpad();

  Type("KSEA");
  Press("1L");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  EXPECT_STREQ(fmc->GetDataLine(6), "KPDX");
}

// Typed while the origin is still being looked up, the destination waits
// for the lookup's end.
TEST_F(RtePageTest, DestinationTypedDuringTheOriginLookupFollowsIt) {
  ShowRoute();
  Type("KSEA");
  Press("1L");
  Tick();
  ASSERT_EQ(BottomLine(), "");
  ASSERT_EQ(fmc->departureAirport.valid, 0);
  Type("KPDX");
  Press("1R");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
}

// Keys taken in the same step as the origin's key, before its lookup runs,
// stay in the scratchpad: only the origin leaves it.
TEST_F(RtePageTest, KeysTypedInTheStepOfTheOriginKeyStay) {
  ShowRoute();
  Type("KSEA");
  Press("1L");
  Type("KPDX");
  Settle();
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA");
  ASSERT_EQ(BottomLine(), "KPDX");
  Press("1R");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
}

TEST_F(RtePageTest, AnUnknownOriginIsRefusedAndKeptForCorrection) {
  ShowRoute();
  Type("KXYZ");
  Press("1L");
  Settle();
  EXPECT_EQ(BottomLine(), "DEP NOT FOUND");
  EXPECT_STREQ(fmc->GetDataLine(0), "\x7F\x7F\x7F\x7F");
  fmc->OnClear();
  EXPECT_EQ(BottomLine(), "KXYZ");
}

TEST_F(RtePageTest, RunwayMustBeAnOriginRunwayExactly) {
  LoadPlan({"KSEA", "KPDX"});
  Settle();
  ShowRoute();
  struct Case {
    const char* entry;
    const char* runway;  // shown at 3L afterwards
    const char* bottom;  // bottom line afterwards
  } cases[] = {
      {"16l", "-----", "NOT IN DATABASE"},
      {"16L ", "-----", "NOT IN DATABASE"},
      {"16", "-----", "NOT IN DATABASE"},
      {"34C", "34C", ""},
      {"16L", "16L", ""},
  };
  for (const Case& c : cases) {
    Type(c.entry);
    Press("3L");
    Tick();
    EXPECT_STREQ(fmc->GetDataLine(2), c.runway) << c.entry;
    EXPECT_EQ(BottomLine(), c.bottom) << c.entry;
    fmc->ClearMessage();
    fmc->ClearScratchpad();
  }
  EXPECT_STREQ(fmc->departureRunway, "16L");
  // Other gauges see the choice: "16L" packed into the designation variable.
  EXPECT_EQ(NamedVarBytes("KSTRN_DEP_RWY_DESIGNATION"), std::string("16L\0\0\0\0\0", 8));
}

// A new origin on a loaded plan makes a new route from it to the same
// destination: RTE, LEGS, DEP/ARR and the simulator's plan agree, and the
// old origin's runway goes with it.
TEST_F(RtePageTest, ANewOriginRebuildsTheRouteToTheDestination) {
  LoadPlan({"KSEA", "SEA", "KPDX"});
  Settle();
  ShowRoute();
  Type("16L");
  Press("3L");
  ASSERT_STREQ(fmc->departureRunway, "16L");
  Type("KBFI");
  Press("1L");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KBFI", "KPDX"}));
  EXPECT_EQ(Screen(), R"(RTE 1/2
1 ORIGIN|DEST
1 KBFI||KPDX
2 CO ROUTE|FLT NO.
2 -----||
3 RUNWAY|
3 -----||
4 SAVE|ROUTE
4 <ROUTE||REQUEST>
5 ------------------------------|------------------------------
5 ||
6 |
6 ||PERF INIT>
> 
)");
  EXPECT_EQ(NamedVarBytes("KSTRN_DEP_RWY_DESIGNATION"), std::string(8, '\0'));
  fmc->ShowLegs();
  Tick();
  // The one leg left goes to the destination, which LEGS never lists.
  EXPECT_EQ(Screen(), R"(ACT RTE   LEGS 1/1
1 |
1 ||
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
6 ------------------------------|------------------------------
6 <INDEX||
> 
)");
  fmc->ShowDepArrIndex();
  Tick();
  EXPECT_STREQ(fmc->GetCentreLine(0), "KBFI");
  Press("1L");
  Tick();
  EXPECT_STREQ(fmc->GetTitle(), "KBFI DEPARTURES");
}

TEST_F(RtePageTest, RouteRequestIsInoperative) {
  ShowRoute();
  Press("4R");
  EXPECT_EQ(BottomLine(), "INOP");
  Press("6R");
  EXPECT_EQ(fmc->currentPage, BoeingPage::PerfInit);
}

TEST_F(RtePageTest, SaveExportsTheRouteToTheDocumentsFolder) {
  PrivateHome home;
  LoadPlan({"KSEA", "KPDX"});
  Settle();
  ShowRoute();
  Press("4L");
  EXPECT_EQ(BottomLine(), "FPLN EXPORTED");
  const std::filesystem::path file = home.Path() / "Documents/Flight Simulator X Files/KSTRN-KSEA to KPDX.pln";
  EXPECT_NE(ReadFileBytes(file).find("<DepartureID>KSEA</DepartureID>"), std::string::npos);

  // A name with a path separator is not a file name: refused, entry kept.
  fmc->OnClear();
  Type("../escape");
  Press("4L");
  EXPECT_EQ(BottomLine(), "EXPORT FAILED");
  fmc->OnClear();
  EXPECT_EQ(BottomLine(), "../escape");
}

TEST_F(RtePageTest, TwoWaypointsListOnlyTheEndOfRoute) {
  LoadPlan({"KSEA", "KPDX"});
  Settle();
  ShowRoute();
  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 2/2
1 VIA|TO
1 -----||-----
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
6 ------------------------------|------------------------------
6 ||PERF INIT>
> 
)");
}

TEST_F(RtePageTest, SevenWaypointsFillOneSubPageAndEndOnTheNext) {
  LoadPlan({"KSEA", "SEA", "FOURT", "OLM", "CARRO", "BTG", "KPDX"});
  Settle();
  ShowRoute();
  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 2/3
1 VIA|TO
1 DIRECT||SEA
2 |
2 DIRECT||FOURT
3 |
3 DIRECT||OLM
4 |
4 DIRECT||CARRO
5 |
5 DIRECT||BTG
6 ------------------------------|------------------------------
6 ||PERF INIT>
> 
)");
  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 3/3
1 VIA|TO
1 -----||-----
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
6 ------------------------------|------------------------------
6 ||PERF INIT>
> 
)");
  fmc->NextPage();
  EXPECT_EQ(fmc->pageIndex, 0u);
}

TEST_F(RtePageTest, AHundredWaypointsPageThroughFiveAtATime) {
  LoadGeneratedPlan(100);
  Settle();
  ShowRoute();
  fmc->PreviousPage();  // wraps to the last sub-page
  Tick();
  EXPECT_EQ(Screen(), R"(RTE 21/21
1 VIA|TO
1 V23||WPT96
2 |
2 DIRECT||WPT97
3 |
3 V23||WPT98
4 |
4 -----||-----
5 |
5 ||
6 ------------------------------|------------------------------
6 ||PERF INIT>
> 
)");
}

TEST_F(RtePageTest, AirwaysShowUnderVia) {
  LoadPlan({"KSEA", "SEA", "OLM", "KPDX"});
  std::vector<flightplan::Waypoint> withAirway = plan.waypoints();
  withAirway[2].airway = "V23";
  plan.Replace(withAirway);
  Settle();
  ShowRoute();
  fmc->NextPage();
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(0), "DIRECT");
  EXPECT_STREQ(fmc->GetDataLine(1), "V23");
  EXPECT_STREQ(fmc->GetDataLine(7), "OLM");
  EXPECT_STREQ(fmc->GetDataLine(2), "-----");
}

// Both keys of a row act on the waypoint shown at its right: an entry goes
// in before it, DEL takes it out, and the end-of-route row adds before the
// destination.
TEST_F(RtePageTest, LaterSubPagesEditTheWaypointOfTheRow) {
  LoadPlan({"KSEA", "SEA", "FOURT", "OLM", "KPDX"});
  Settle();
  ShowRoute();
  fmc->NextPage();
  Tick();

  Type("BTG");
  Press("2R");  // before FOURT
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG", "FOURT", "OLM", "KPDX"}));
  EXPECT_EQ(fmc->currentPage, BoeingPage::Route);
  EXPECT_EQ(BottomLine(), "");
  Settle();

  Type("CARRO");
  Press("4L");  // the VIA key of row 4, before OLM
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG", "FOURT", "CARRO", "OLM", "KPDX"}));
  Settle();

  fmc->OnDelete();
  Press("1R");  // deletes SEA, delete mode ends
  EXPECT_FALSE(fmc->deleteMode);
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "BTG", "FOURT", "CARRO", "OLM", "KPDX"}));
  Settle();

  // Row 6 lists nothing and its left key does nothing.
  Type("SEA");
  Press("6L");
  EXPECT_EQ(plan.size(), 6u);
  EXPECT_EQ(BottomLine(), "SEA");
}

TEST_F(RtePageTest, EndOfRouteRowAddsBeforeTheDestination) {
  LoadPlan({"KSEA", "SEA", "KPDX"});
  Settle();
  ShowRoute();
  fmc->NextPage();
  Tick();
  ASSERT_STREQ(fmc->GetDataLine(7), "-----");
  Type("OLM");
  Press("2R");
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "OLM", "KPDX"}));
  // Below the end of the route there is no waypoint to edit.
  Settle();
  Type("BTG");
  Press("4R");
  EXPECT_EQ(plan.size(), 4u);
}

}  // namespace
}  // namespace fmc::testing
