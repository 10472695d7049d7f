// Waypoint entry and flight plan editing, typed on the scratchpad and read
// back from the GPS flight plan.
#include <gtest/gtest.h>

#include <memory>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

using Idents = std::vector<std::string>;

class FmcEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mirror knows the plan, and both of its airports, before anything
    // is typed.
    for (int i = 0; i < 2; ++i) {
      Refresh();
      sim_.UntilIdle(fmc_);
    }
  }

  // Types the entry and presses the line select key on the plan index.
  void Enter(const std::string& entry, uint32_t index) {
    fmc_.ClearMessage();
    fmc_.ClearScratchpad();
    testing::FmcHarness::Type(fmc_, entry);
    fmc_.EnterWaypointAt(index);
  }

  // Position of the plan's waypoint at index, from the GPS.
  std::pair<double, double> Position(int index) {
    sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, index);
    return {sim_.Gps().Number(GpsProperty::FlightPlanWaypointLatitude),
            sim_.Gps().Number(GpsProperty::FlightPlanWaypointLongitude)};
  }

  // A GPS refresh of the mirror, whatever the time.
  void Refresh() {
    sim_.simulation.SetTimeSeconds(sim_.simulation.TimeSeconds() + 1.0);
    fmc_.Update();
  }

  testing::FmcHarness sim_{testing::SimulatorGps("ksea-kpdx.pln")};
  BoeingFMC fmc_;
};

TEST_F(FmcEditingTest, AnIdentIsInsertedBeforeTheWaypointOfTheKey) {
  fmc_.returnPage = BoeingPage::Legs;
  Enter("DONDO", 2);
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "SEA", "DONDO", "WPT-01", "BTG", "KPDX"}));
  EXPECT_STREQ(fmc_.scratchpad, "");
  // The Boeing set goes back to the page the entry was typed on.
  EXPECT_EQ(fmc_.currentPage, BoeingPage::Legs);
  EXPECT_EQ(sim_.Gps().Number(GpsProperty::FlightPlanActiveWaypoint), 1.0);
}

TEST_F(FmcEditingTest, LatitudeLongitudeEntries) {
  struct Case {
    const char* entry;
    bool inserted;
    double latitude;
    double longitude;
  };
  const Case cases[] = {
      {"N47 30/W122 30", true, 47.5, -122.5},
      {"N47/W122", true, 47.0, -122.0},
      {"N47 3X/W122", true, 47.05, -122.0},
      {"S33 56.5/E151 10.2", true, -33.941667, 151.17},
      {"N47 X/W122", false, 0, 0},
      {"N-47/W122", false, 0, 0},
      {"N47/W", false, 0, 0},
      {"N47/W-1", false, 0, 0},
      {"N47/W122 Y", false, 0, 0},
      // Beyond the globe, or the minutes typed without their blank.
      {"N91 00/W122 00", false, 0, 0},
      {"N90 30/W122", false, 0, 0},
      {"N47 30/W181 00", false, 0, 0},
      {"N47 30/E180 01", false, 0, 0},
      {"N4730.0/W12218.0", false, 0, 0},
      {"N47 60/W122", false, 0, 0},
      {"N47 -5/W122", false, 0, 0},
      {"N90/E180", true, 90.0, 180.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const size_t before = sim_.PlanIdents().size();
    Enter(c.entry, 1);
    EXPECT_EQ(sim_.PlanIdents().size(), before + (c.inserted ? 1 : 0));
    if (c.inserted) {
      EXPECT_STREQ(fmc_.GetMessageLine(), "");
      const auto [latitude, longitude] = Position(1);
      EXPECT_NEAR(latitude, c.latitude, 1e-6);
      EXPECT_NEAR(longitude, c.longitude, 1e-6);
      EXPECT_EQ(fmc_.currentPage, 1);
    } else {
      EXPECT_STREQ(fmc_.GetMessageLine(), "FORMAT ERROR");
      EXPECT_STREQ(fmc_.scratchpad, c.entry);  // kept for correction
    }
  }
}

TEST_F(FmcEditingTest, ARefusedLatLonEntryUsesNoGeneratedName) {
  auto nameAt1 = [this] {
    sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, 1);
    return std::string(sim_.Gps().Text(GpsProperty::FlightPlanWaypointIdent).value_or(""));
  };
  Enter("N47 30/W122 30", 1);
  const std::string first = nameAt1();
  ASSERT_EQ(first.rfind("WPT-", 0), 0u) << first;
  for (const char* refused : {"N91 00/W122 00", "N47 30/W181 00", "N4730.0/W12218.0"}) {
    Enter(refused, 1);
    EXPECT_STREQ(fmc_.GetMessageLine(), "FORMAT ERROR") << refused;
  }
  Enter("N47 40/W122 40", 1);
  char expected[16];
  std::snprintf(expected, sizeof expected, "WPT-%02d", std::stoi(first.substr(4)) + 1);
  EXPECT_EQ(nameAt1(), expected);
}

TEST_F(FmcEditingTest, AMessageStillShownStopsALatLonEntry) {
  const size_t before = sim_.PlanIdents().size();
  testing::FmcHarness::Type(fmc_, "N47/W122");
  fmc_.SetMessage("NOT FOUND");
  fmc_.EnterWaypointAt(1);
  EXPECT_EQ(sim_.PlanIdents().size(), before);
  EXPECT_STREQ(fmc_.GetMessageLine(), "NOT FOUND");
}

TEST_F(FmcEditingTest, GeneratedNamesCountAcrossEveryFmcOfTheModule) {
  AirbusFMC other;
  // Whatever ran before in this process has used some numbers; the next
  // two names follow each other, in whichever FMC they are made.
  Enter("N47 30/W122 30", 1);
  sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, 1);
  const std::string first(sim_.Gps().Text(GpsProperty::FlightPlanWaypointIdent).value_or(""));
  ASSERT_EQ(first.rfind("WPT-", 0), 0u) << first;
  const int number = std::stoi(first.substr(4));
  other.insertIndex = 1;
  other.InsertLatLonWaypoint(47.6, -122.6);
  char expected[16];
  std::snprintf(expected, sizeof expected, "WPT-%02d", number + 1);
  sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, 1);
  EXPECT_EQ(sim_.Gps().Text(GpsProperty::FlightPlanWaypointIdent).value_or(""), expected);
}

TEST_F(FmcEditingTest, PlaceBearingDistanceFormatErrors) {
  for (const char* entry : {"SEA/090", "SEA/-10/5", "SEA/X/5", "SEA/090/X", "SEA/090/-1", "/", "//", "SEA/400/10",
                            "SEA/361/10", "SEA/99999999999/10"}) {
    SCOPED_TRACE(entry);
    const size_t before = sim_.PlanIdents().size();
    Enter(entry, 1);
    sim_.Frames(fmc_, 3);
    EXPECT_STREQ(fmc_.GetMessageLine(), "FORMAT ERROR");
    EXPECT_EQ(sim_.PlanIdents().size(), before);
    EXPECT_STREQ(fmc_.scratchpad, entry);
  }
}

TEST_F(FmcEditingTest, PlaceBearingDistanceIsNamedAfterThePlaceWithTheFirstFreeNumber) {
  // SEA1 and SEA2 are in the plan already, so the new point is SEA3.
  Enter("SEA/090/0", 2);
  sim_.UntilIdle(fmc_);
  Refresh();
  Enter("SEA/180/10", 2);
  sim_.UntilIdle(fmc_);
  Refresh();
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "SEA", "SEA2", "SEA1", "WPT-01", "BTG", "KPDX"}));
  Enter("SEA/270/5", 2);
  sim_.UntilIdle(fmc_);
  EXPECT_EQ(sim_.PlanIdents()[2], "SEA3");
  EXPECT_EQ(fmc_.currentPage, 1);
  // Distance 0 is the place itself.
  const auto [latitude, longitude] = Position(4);
  EXPECT_NEAR(latitude, 47.4354, 1e-6);
  EXPECT_NEAR(longitude, -122.31, 1e-6);
}

TEST_F(FmcEditingTest, PlaceBearingDistanceFollowsTheGreatCircleAndWrapsAtTheDateLine) {
  struct Case {
    const char* entry;
    double latitude;
    double longitude;
  };
  const Case cases[] = {
      {"TSTFX/090/60", 46.9906, -120.5339},  // 47N 122W, 60 NM east
      {"DATLE/090/60", 0.0, -179.5},
      {"DATLW/270/60", 0.0, 179.5},
      {"TSTFX/360/3500", 74.666667, 58.0},  // over the pole: the far side of the globe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    sim_.simulation.Aircraft().magneticVariationDeg = 0.0;
    Enter(c.entry, 1);
    sim_.UntilIdle(fmc_);
    const auto [latitude, longitude] = Position(1);
    EXPECT_NEAR(latitude, c.latitude, 5e-5);
    EXPECT_NEAR(longitude, c.longitude, 5e-5);
  }
}

TEST_F(FmcEditingTest, DeleteModeDeletesInsteadOfInserting) {
  fmc_.deleteMode = true;
  Enter("DONDO", 3);
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "SEA", "WPT-01", "KPDX"}));
  EXPECT_FALSE(fmc_.deleteMode);
}

TEST_F(FmcEditingTest, AnEmptyScratchpadOpensTheWaypointPage) {
  Enter("", 1);
  EXPECT_EQ(fmc_.currentPage, 2);
  EXPECT_EQ(fmc_.infoWaypointIndex, 1u);
  EXPECT_STREQ(fmc_.GetTitle(), "VOR SEA");
  sim_.UntilIdle(fmc_);  // a VOR's frequency is fetched and shown
  EXPECT_EQ(fmc_.currentPage, 3);
  EXPECT_NEAR(fmc_.navaidInfo.frequency, 116.80, 1e-6);

  Enter("", 2);  // a user waypoint: the title only
  EXPECT_STREQ(fmc_.GetTitle(), "WPT WPT-01");
  EXPECT_EQ(fmc_.activity, 0);
}

TEST_F(FmcEditingTest, DirectToAWaypointOfThePlan) {
  // Active 1 (SEA), target 3 (BTG): SEA and WPT-01 go, the present
  // position comes in front of BTG and is active.
  fmc_.DirectToWaypoint(3);
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "T-P", "BTG", "KPDX"}));
  EXPECT_EQ(sim_.Gps().Number(GpsProperty::FlightPlanActiveWaypoint), 1.0);
  const auto [latitude, longitude] = Position(1);
  EXPECT_NEAR(latitude, sim_.simulation.Aircraft().latitudeDeg, 1e-6);
  EXPECT_NEAR(longitude, sim_.simulation.Aircraft().longitudeDeg, 1e-6);
}

TEST_F(FmcEditingTest, DirectToATypedIdent) {
  testing::FmcHarness::Type(fmc_, "DONDO");
  fmc_.DirectToEntry();
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "T-P", "DONDO", "SEA", "WPT-01", "BTG", "KPDX"}));
  EXPECT_EQ(sim_.Gps().Number(GpsProperty::FlightPlanActiveWaypoint), 1.0);
  EXPECT_STREQ(fmc_.scratchpad, "");
}

TEST_F(FmcEditingTest, AnIdentWithSeveralMatchesIsChosenOnTheMultiplesPage) {
  fmc_.returnPage = BoeingPage::Legs;
  Enter("ONP", 2);
  sim_.UntilIdle(fmc_);
  ASSERT_EQ(fmc_.currentPage, 12);
  ASSERT_EQ(fmc_.candidateCount, 2);
  // The pilot picks the Canadian one.
  const int chosen = std::string(fmc_.candidates[0].icao) == "VCY    ONP" ? 0 : 1;
  fmc_.UseFoundIcao(fmc_.requestKind, fmc_.candidates[chosen].icao);
  EXPECT_EQ(sim_.PlanIdents()[2], "ONP");
  sim_.Gps().SetNumber(GpsProperty::FlightPlanWaypointIndex, 2);
  EXPECT_EQ(sim_.Gps().Text(GpsProperty::FlightPlanWaypointICAO).value_or(""), "VCY    ONP");
  EXPECT_EQ(fmc_.currentPage, BoeingPage::Legs);
}

TEST_F(FmcEditingTest, CreateRouteReplacesThePlanWithTheTwoAirports) {
  CopyText(fmc_.departureAirport.ident, "KOLM");
  CopyText(fmc_.arrivalAirport.ident, "KPDX");
  testing::FmcHarness::Type(fmc_, "X");
  fmc_.CreateRoute();
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KOLM", "KPDX"}));
  EXPECT_STREQ(fmc_.scratchpad, "");

  AirbusFMC airbus;
  airbus.firstFlightPlanLine = 3;
  airbus.lowestFirstLine = 2;
  CopyText(airbus.departureAirport.ident, "KSEA");
  CopyText(airbus.arrivalAirport.ident, "KPDX");
  airbus.CreateRoute();
  EXPECT_EQ(sim_.PlanIdents(), (Idents{"KSEA", "KPDX"}));
  EXPECT_EQ(airbus.firstFlightPlanLine, 0u);
  EXPECT_EQ(airbus.lowestFirstLine, 0u);
}

}  // namespace
}  // namespace fmc
