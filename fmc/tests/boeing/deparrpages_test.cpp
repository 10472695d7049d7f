// DEP/ARR INDEX, DEPARTURES and ARRIVALS.
#include <gtest/gtest.h>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

class DepArrPagesTest : public FmcTest<BoeingFMC> {
 protected:
  void LoadRoute() {
    LoadPlan({"KSEA", "SEA", "OLM", "KPDX"});
    Settle();
    fmc->ShowDepArrIndex();
    Tick();
  }
  static constexpr const char* BottomRows =
      "6 ------------------------------|------------------------------\n6 <INDEX||ROUTE>\n> \n";
};

TEST_F(DepArrPagesTest, IndexWithoutAPlan) {
  fmc->ShowDepArrIndex();
  Tick();
  EXPECT_EQ(Screen(), R"(DEP/ARR INDEX 1/1
1 |
1 <DEP|----|ARR>
2 |
2 |----|ARR>
3 |
3 ||
4 |
4 ||
5 |
5 DEP|OTHER|ARR
6 |
6 <----||---->
> 
)");
  for (const char* key : {"1L", "1R", "2R"}) {
    Press(key);
    EXPECT_EQ(fmc->currentPage, BoeingPage::DepArrIndex) << key;
  }
}

TEST_F(DepArrPagesTest, DeparturesOfTheOriginAndTheActiveMarker) {
  LoadRoute();
  EXPECT_STREQ(fmc->GetCentreLine(0), "KSEA");
  EXPECT_STREQ(fmc->GetCentreLine(1), "KPDX");
  Press("1L");
  Tick();
  EXPECT_EQ(Screen(), std::string(R"(KSEA DEPARTURES 1/2
1 ILS|RUNWAYS
1 110.300|| 16L
2 |
2 110.300|| 34R
3 |
3 111.700|| 16C
4 |
4 || 34C
5 |
5 || 16R
)") + BottomRows);

  Press("2R");
  EXPECT_STREQ(fmc->departureRunway, "34R");
  EXPECT_EQ(NamedVarBytes("KSTRN_DEP_RWY_DESIGNATION"), std::string("34R\0\0\0\0\0", 8));
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(7), "<ACT> 34R");
  // Another choice moves the marker at the next tick.
  Press("1R");
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(6), "<ACT> 16L");
  EXPECT_STREQ(fmc->GetDataLine(7), " 34R");

  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), std::string(R"(KSEA DEPARTURES 2/2
1 ILS|RUNWAYS
1 || 34L
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
)") + BottomRows);
  // The right key of an empty row picks nothing.
  Press("2R");
  EXPECT_STREQ(fmc->departureRunway, "16L");
  Press("6R");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Route);
  // The RTE page shows the choice.
  fmc->ShowRoute();
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(2), "16L");
}

TEST_F(DepArrPagesTest, ArrivalsSetTheIlsForAutotune) {
  LoadRoute();
  Press("2R");
  Tick();
  EXPECT_STREQ(fmc->GetTitle(), "KPDX ARRIVALS");
  EXPECT_STREQ(fmc->GetDataLine(6), " 10R");
  EXPECT_STREQ(fmc->GetDataLine(0), "110.500");

  Press("1R");
  EXPECT_STREQ(fmc->arrivalRunway, "10R");
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 110.5f);
  EXPECT_EQ(fmc->ilsCourseDeg, static_cast<int32_t>(fmc->infoAirport.runways[0].direction));
  EXPECT_EQ(NamedVarBytes("KSTRN_ARR_RWY_DESIGNATION"), std::string("10R\0\0\0\0\0", 8));

  // A runway without ILS: the frequency goes to none; DATA says so.
  Press("5R");  // 03
  EXPECT_STREQ(fmc->arrivalRunway, "03");
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 0.0f);
  fmc->currentPage = BoeingPage::DataIndex;
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(6), "---.---");
}

// The index shows the runways of the plan's own airports only: a plan
// that ends at a VOR has no arrivals, and a new origin's are there once
// the GPS has sent them.
TEST_F(DepArrPagesTest, OnlyThePlansOwnAirportsListRunways) {
  LoadPlan({"KSEA", "SEA", "BTG", "KPDX"});
  Settle();
  Gps().SetNumber(GpsProperty::FlightPlanDeleteWaypoint, 3);
  Settle();
  ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG"}));
  EXPECT_EQ(fmc->activity, 0) << "no airport request waits for a VOR";
  fmc->ShowDepArrIndex();
  Tick();
  Press("2R");
  Tick();
  EXPECT_EQ(fmc->currentPage, BoeingPage::DepArrIndex);

  LoadPlan({"KBFI", "OLM", "KOLM"});
  Settle();
  for (const char* key : {"1L", "2R"}) {
    fmc->ShowDepArrIndex();
    Press(key);
    Tick();
    EXPECT_STREQ(fmc->GetTitle(), std::string(key) == "1L" ? "KBFI DEPARTURES" : "KOLM ARRIVALS") << key;
  }
}

// The left key of a row picks its runway by the ILS shown there.
TEST_F(DepArrPagesTest, LeftKeysPickTheRunwayOfTheirIls) {
  LoadRoute();
  Press("2R");
  Tick();
  Press("3L");  // ILS 111.300 of 10L
  EXPECT_STREQ(fmc->arrivalRunway, "10L");
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 111.3f);
  Press("4L");  // 28R has none
  EXPECT_STREQ(fmc->arrivalRunway, "10L");
}

// After ARR of the origin the pilot picks among the origin's runways shown,
// for a return to it.
TEST_F(DepArrPagesTest, ArrivalsOfTheOriginPickFromTheListShown) {
  LoadRoute();
  Press("1R");
  Tick();
  EXPECT_STREQ(fmc->GetTitle(), "KSEA ARRIVALS");
  Press("3R");
  EXPECT_STREQ(fmc->arrivalRunway, "16C");
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 111.7f);
  EXPECT_STREQ(fmc->departureRunway, "");
}

TEST_F(DepArrPagesTest, OtherAirports) {
  fmc->ShowDepArrIndex();
  Tick();
  struct Case {
    const char* entry;
    const char* key;
    const char* message;
  } refused[] = {
      {"", "6L", "ENTER ICAO"},
      {"", "6R", "ENTER ICAO"},
      {"KOL", "6R", "NOT FOUND"},  // the one found is KOLM
      {"SEA", "6L", "NOT FOUND"},  // a VOR, not an airport
  };
  for (const Case& c : refused) {
    Type(c.entry);
    Press(c.key);
    Settle();
    EXPECT_EQ(BottomLine(), c.message) << c.entry;
    EXPECT_EQ(fmc->currentPage, BoeingPage::DepArrIndex) << c.entry;
    fmc->ClearMessage();
    fmc->ClearScratchpad();
  }

  // The page changes when the airport's details arrive.
  Type("KBFI");
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::DepArrIndex);
  Settle();
  EXPECT_EQ(fmc->currentPage, BoeingPage::Departures);
  EXPECT_EQ(BottomLine(), "");
  // Five runway ends: two sub-pages, the second empty.
  EXPECT_EQ(Screen(), std::string(R"(KBFI DEPARTURES 1/2
1 ILS|RUNWAYS
1 110.900|| 14R
2 |
2 || 32L
3 |
3 || 14L
4 |
4 || 32R
5 |
5 || H1
)") + BottomRows);
  fmc->NextPage();
  Tick();
  EXPECT_EQ(Screen(), std::string(R"(KBFI DEPARTURES 2/2
1 ILS|RUNWAYS
1 ||
2 |
2 ||
3 |
3 ||
4 |
4 ||
5 |
5 ||
)") + BottomRows);
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::InitRefIndex);
}

// A runway end whose magnetic direction comes out below zero still gives
// an ILS course of 0..359.
TEST_F(DepArrPagesTest, IlsCourseIsAlwaysACompassCourse) {
  fmc->ShowDepArrIndex();
  Tick();
  Type("WA01");
  Press("6R");
  Settle();
  ASSERT_EQ(fmc->currentPage, BoeingPage::Arrivals);
  ASSERT_LT(fmc->infoAirport.runways[0].direction, 0.0);
  Press("1R");
  EXPECT_STREQ(fmc->arrivalRunway, "01");
  EXPECT_EQ(fmc->ilsCourseDeg, 360 + static_cast<int32_t>(fmc->infoAirport.runways[0].direction));
  Press("6R");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Route);
}

}  // namespace
}  // namespace fmc::testing
