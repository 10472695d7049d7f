// The waypoint page opened from F-PLN: the runways of the origin and the
// destination, or the frequency and position of an en-route waypoint.
#include <gtest/gtest.h>

#include <cstdio>

#include "fmc/core/positionmath.h"
#include "fmc/core/textformat.h"
#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

class WaypointPageTest : public FmcTest<AirbusFMC> {
 protected:
  void LoadRoute() {
    LoadPlan({"KSEA", "SEA", "RNT", "OLM", "KPDX"});
    Settle();
    Open(AirbusPage::FlightPlan);
  }
  // Lines 1..5 of a runway list from the airport record the GPS sent, with
  // the length labels below each (lines 2..6).
  std::string RunwayLines(const AirportRecord& airport, uint32_t first) {
    std::string text;
    for (uint32_t row = 0; row < 5; ++row) {
      const uint32_t k = first + row;
      const std::string n = std::to_string(row + 1) + " ";
      const std::string next = std::to_string(row + 2) + " ";
      if (k >= airport.runwayCount) {
        text += n + "|\n" + next + "|\n";
        continue;
      }
      const RunwayEnd& end = airport.runways[k];
      char ils[32] = "";
      if (end.landingAidName[0] != '\0') {
        std::snprintf(ils, sizeof ils, "%s %.3f", end.landingAidName, end.landingAidFrequency);
      }
      char length[48];
      std::snprintf(length, sizeof length, "  %.0fm (%.0fft)", end.length, end.length * 3.2808);
      text += n + "<RW" + end.designation + "|" + ils + "\n" + next + length + "|\n";
    }
    return text;
  }
};

TEST_F(WaypointPageTest, TheOriginListsItsRunwaysAndOneBecomesTheDepartureRunway) {
  LoadRoute();
  Press("1L");
  Tick();
  const AirportRecord& ksea = fmc->departureAirport;
  ASSERT_EQ(ksea.runwayCount, 6u);
  EXPECT_EQ(Screen(), "KSEA DEPARTURE\n1 |\n" + RunwayLines(ksea, 0) + "6 <RETURN|\n> \n");
  EXPECT_STREQ(fmc->GetDataLine(0), "<RW16L");
  EXPECT_STREQ(fmc->GetDataLine(6), "ILS 110.300");
  EXPECT_EQ(Colours(),
            "1 w w|c c\n"
            "2 c w|c c\n"
            "3 c w|c c\n"
            "4 c w|c g\n"
            "5 c w|c g\n"
            "6 c w|w g\n");

  // Scrolling shows the sixth end; its key picks it.
  fmc->OnUpArrow();
  EXPECT_FALSE(fmc->HasMoreBelow());
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(4), "<RW34L");
  Press("5L");
  EXPECT_STREQ(fmc->departureRunway, "34L");
  EXPECT_EQ(NamedVarBytes("KSTRN_DEP_RWY_DESIGNATION"), std::string("34L\0\0\0\0\0", 8));
  EXPECT_EQ(fmc->currentPage, AirbusPage::FlightPlan);
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(0), "KSEA34L");
}

TEST_F(WaypointPageTest, TheDestinationRunwaySetsTheIls) {
  LoadRoute();
  Press("5L");
  Tick();
  EXPECT_STREQ(fmc->GetTitle(), "KPDX ARRIVAL");
  EXPECT_STREQ(fmc->GetDataLine(0), "<RW10R");
  // The right key of a line picks the runway on that line.
  Press("1R");
  EXPECT_STREQ(fmc->arrivalRunway, "10R");
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 110.5f);
  EXPECT_EQ(fmc->ilsCourseDeg, WholeCourseDeg(fmc->arrivalAirport.runways[0].direction));
  EXPECT_EQ(NamedVarBytes("KSTRN_ARR_RWY_DESIGNATION"), std::string("10R\0\0\0\0\0", 8));
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(4), "KPDX10R");
  EXPECT_STREQ(fmc->GetDataLine(5), "KPDX10R");
}

// The runways listed on the origin's or destination's page are that
// airport's own: after the destination is deleted the plan ends at a VOR,
// which has none, and a plan loaded afterwards gets its airports looked up.
TEST_F(WaypointPageTest, ThePlanEndsListOnlyTheirOwnAirportsRunways) {
  LoadRoute();
  Press("1L");
  Press("1L");  // KSEA 16L
  ASSERT_STREQ(fmc->departureRunway, "16L");
  LoadPlan({"KSEA", "SEA", "BTG", "KPDX"});
  Settle();
  Open(AirbusPage::FlightPlan);
  fmc->OnClear();
  Press("4L");  // delete KPDX
  Settle();
  ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "SEA", "BTG"}));
  EXPECT_EQ(fmc->activity, 0) << "no airport request waits for a VOR";
  Press("3L");
  Tick();
  EXPECT_EQ(Screen(), "BTG ARRIVAL\n1 |\n1 |\n2 |\n2 |\n3 |\n3 |\n4 |\n4 |\n5 |\n5 |\n6 |\n6 <RETURN|\n> \n");
  EXPECT_FALSE(fmc->HasMoreBelow());
  Press("1L");
  Press("1R");
  EXPECT_STREQ(fmc->arrivalRunway, "");
  EXPECT_EQ(NamedVarBytes("KSTRN_ARR_RWY_DESIGNATION"), std::string(8, '\0'));
  EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, 0.0f);
  EXPECT_EQ(fmc->currentPage, AirbusPage::WaypointInfo);

  LoadPlan({"KBFI", "OLM", "KOLM"});
  Settle();
  Open(AirbusPage::FlightPlan);
  EXPECT_STREQ(fmc->GetDataLine(0), "KBFI");
  Press("1L");
  Tick();
  EXPECT_EQ(Screen(), "KBFI DEPARTURE\n1 |\n" + RunwayLines(fmc->departureAirport, 0) + "6 <RETURN|\n> \n");
  EXPECT_STREQ(fmc->GetDataLine(0), "<RW14R");
}

// Choosing another arrival runway with AUTOTUNE on tunes its ILS, as the
// first choice did.
TEST_F(WaypointPageTest, AnotherArrivalRunwayIsTunedAgain) {
  LoadRoute();
  Press("5L");
  Press("1L");  // KPDX 10R
  Open(AirbusPage::RadioNav);
  Press("6R");
  SetActiveWaypoint(4);
  simulation.Aircraft().latitudeDeg = 45.72;  // about 8 NM north of KPDX
  simulation.Aircraft().longitudeDeg = -122.6;
  TakeEvents();
  Settle();
  const auto nav1Tunings = [this] {
    std::vector<uint32_t> tunings;
    for (const auto& [eventId, parameter] : TakeEvents()) {
      if (eventId == EventNav1Set) tunings.push_back(parameter);
    }
    return tunings;
  };
  EXPECT_EQ(nav1Tunings(), std::vector<uint32_t>{0x1050});
  fmc->ShowWaypointPage(4);
  Tick();
  ASSERT_STREQ(fmc->GetDataLine(2), "<RW10L");
  Press("3L");
  Settle();
  EXPECT_EQ(nav1Tunings(), std::vector<uint32_t>{0x1130});
  Open(AirbusPage::RadioNav);
  EXPECT_STREQ(fmc->GetDataLine(2), "111.300");
  EXPECT_STREQ(fmc->GetDataLine(11), "ON");
}

// A runway end's magnetic direction comes out of the variation below 0 or
// at 360 and more; the ILS course is always 0..359.
TEST_F(WaypointPageTest, TheIlsCourseOfARunwayIsBroughtIntoACircle) {
  LoadRoute();
  struct Case {
    double direction;
    int32_t course;
  } cases[] = {{-11.4, 349}, {360.0, 0}, {371.9, 11}, {95.7, 95}};
  for (const Case& c : cases) {
    fmc->arrivalAirport.runways[0].direction = c.direction;
    fmc->ShowWaypointPage(4);
    Press("1L");
    EXPECT_EQ(fmc->ilsCourseDeg, c.course) << c.direction;
  }
}

TEST_F(WaypointPageTest, AnEnRouteWaypointShowsItsPositionAndAFrequencyItsOwnRecordHolds) {
  struct Case {
    const char* earlierLookup;  // typed on DATA 3L (NDB), or none
    const char* frequencyLine;
  } cases[] = {
      {nullptr, "1 |\n1 |\n"},
      {"RNT", "1 FREQ|\n1 362.000|\n"},
      {"OLM", "1 |\n1 |\n"},  // the VOR's record is no frequency of RNT
  };
  for (const Case& c : cases) {
    fmc->navaidInfo = NavaidRecord{};
    LoadRoute();
    if (c.earlierLookup) {
      Open(AirbusPage::DataIndex);
      Type(c.earlierLookup);
      Press(std::string(c.earlierLookup) == "RNT" ? "3L" : "2L");
      Settle();
      ASSERT_EQ(fmc->currentPage, AirbusPage::NavaidInfo) << c.earlierLookup;
      Open(AirbusPage::FlightPlan);
    }
    Press("3L");  // RNT
    Tick();
    std::string expected = std::string("NDB RNT\n") + c.frequencyLine + "2 |\n2 |\n3 |\n3 |\n4 LAT|LON\n4 ";
    expected += Readable(FormatLatitude(47.49)) + "|" + Readable(FormatLongitude(-122.21));
    expected += "\n5 |\n5 |\n6 |\n6 <RETURN|\n> \n";
    EXPECT_EQ(Screen(), expected) << (c.earlierLookup ? c.earlierLookup : "none");
    Press("6L");
    EXPECT_EQ(fmc->currentPage, AirbusPage::FlightPlan);
  }
}

}  // namespace
}  // namespace fmc::testing
