// PROGRESS: from, to, distances to go.
#include <gtest/gtest.h>

#include <cstdio>

#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

// Divisor for whole nautical miles; Nm truncates as the page does, so 9260.88 m prints as "5".
constexpr double MetresPerNm = 1852.176;

class ProgressPageTest : public FmcTest<BoeingFMC> {
 protected:
  std::string Nm(double metres) { return std::to_string(static_cast<int>(metres / MetresPerNm)); }
  // Row 6 carries INDEX at 6L and ROUTE> at 6R, the two keys the first test presses.
  static constexpr const char* BottomRows =
      "6 ------------------------------|------------------------------\n6 <INDEX||ROUTE>\n> \n";
};

TEST_F(ProgressPageTest, WithoutAPlanOnlyTheTitleAndPrompts) {
  fmc->ShowProgress();
  Tick();
  EXPECT_EQ(Screen(),
            std::string(" PROGRESS 1/1\n1 |\n1 ||\n2 |\n2 ||\n3 |\n3 ||\n4 |\n4 ||\n5 |\n5 ||\n") + BottomRows);
  Press("6R");
  EXPECT_EQ(fmc->currentPage, BoeingPage::Route);
  fmc->ShowProgress();
  Press("6L");
  EXPECT_EQ(fmc->currentPage, BoeingPage::InitRefIndex);
}

TEST_F(ProgressPageTest, FirstWaypointActiveShowsFromAndDestination) {
  LoadPlan({"KSEA", "SEA", "OLM", "KPDX"});
  SetActiveWaypoint(0);
  Settle();
  fmc->ShowProgress();
  Tick();
  // With waypoint 0 active nothing precedes it: FROM has no ident and row 2 is empty, while DEST
  // shows the total distance remaining.
  EXPECT_EQ(Screen(), " PROGRESS 1/1\n1 FROM|\n1 ||\n2 |\n2 ||\n3 |\n3 ||\n4 DEST|DTG\n4 KPDX||" +
                          Nm(plan.RemainingTotalDistanceM(AircraftPosition())) + "\n5 |\n5 ||\n" + BottomRows);
}

TEST_F(ProgressPageTest, DistancesFallAsTheActiveWaypointIsFlown) {
  LoadPlan({"KSEA", "SEA", "FOURT", "OLM", "CARRO", "KPDX"});
  SetActiveWaypoint(3);
  // KST123 goes in as the flight number through RTE 2R and then heads the PROGRESS title.
  Type("KST123");
  fmc->ShowRoute();
  Press("2R");
  Settle();
  fmc->ShowProgress();
  Tick();
  char course[8];
  std::snprintf(course, sizeof course, "%03d", static_cast<int>(plan.LegCourseMagneticDeg(3)));
  EXPECT_EQ(Screen(), std::string("KST123 PROGRESS 1/1\n1 FROM|\n1 FOURT||\n2 ") + course + "|DTG\n2 OLM||" +
                          Nm(plan.RemainingDistanceM(3, AircraftPosition())) + "\n3 |\n3 ||\n4 DEST|DTG\n4 KPDX||" +
                          Nm(plan.RemainingTotalDistanceM(AircraftPosition())) + "\n5 |\n5 ||\n" + BottomRows);

  // Data indexes 7 and 9 are the right data of rows 2 and 4, the two distances to go.
  const int toActive = std::stoi(fmc->GetDataLine(7));
  const int toDestination = std::stoi(fmc->GetDataLine(9));
  // Halfway to OLM: the refresh reads it, the tick after shows it.
  const geo::LatLon olm = plan.waypoints()[3].position;
  const geo::LatLon halfway = geo::Interpolate(AircraftPosition(), olm, 0.5);
  simulation.Aircraft().latitudeDeg = halfway.latDeg;
  simulation.Aircraft().longitudeDeg = halfway.lonDeg;
  Tick(1.0);
  Tick();
  // Both numbers are truncated, so the halved value may be off by one.
  EXPECT_NEAR(std::stoi(fmc->GetDataLine(7)), toActive / 2, 1);
  EXPECT_LT(std::stoi(fmc->GetDataLine(9)), toDestination);

  // The next waypoint becomes active.
  SetActiveWaypoint(4);
  Tick(1.0);
  Tick();
  // FROM is the waypoint before the active one; the active one is on row 2.
  EXPECT_STREQ(fmc->GetDataLine(0), "OLM");
  EXPECT_STREQ(fmc->GetDataLine(1), "CARRO");
}

}  // namespace
}  // namespace fmc::testing
