// The aircraft, its radios and the GPS installed in a Simulation, driven
// through the host function table as a gauge module reaches them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "sim/aircraft/radioevents.h"
#include "sim/core/simulation.h"
#include "sim/geo/greatcircle.h"
#include "sim/host/hostfunctions.h"
#include "sim/navigation/navigationsetup.h"
#include "sim/tests/gpsclient.h"
#include "sim/tests/testpaths.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so simulation_ must stay
// declared before current_, which is built from it, and before anything that reaches it through
// the host table.
class AircraftTest : public ::testing::Test {
 protected:
  // A fatal failure here stops the test before its body runs, so no test reads radios or the GPS
  // without the test navdata installed.
  void SetUp() override {
    navigation::NavigationSetup setup;
    setup.navdataFolder = sim::testing::TestData("navdata").string();
    std::string error;
    ASSERT_TRUE(navigation::InstallNavigation(simulation_, setup, error)) << error;
  }

  // Each reader fills a zeroed record with the id and lets the host fill in the value:
  // ModuleNumber reads the number field, ModuleWord keeps the low 32 bits of the integer field,
  // and ModuleText gives "<null>" for a null pointer so it can be told from an empty ident.
  double ModuleNumber(int32_t id) {
    ModuleVar record{};
    record.id = id;
    host_->UpdateModuleVar(&record);
    return record.value.number;
  }
  uint32_t ModuleWord(int32_t id) {
    ModuleVar record{};
    record.id = id;
    host_->UpdateModuleVar(&record);
    return uint32_t(record.value.integer);
  }
  std::string ModuleText(int32_t id) {
    ModuleVar record{};
    record.id = id;
    host_->UpdateModuleVar(&record);
    return record.value.text ? record.value.text : "<null>";
  }
  std::string Calculator(const char* code) {
    const char* text = nullptr;
    if (!host_->ExecuteCalculatorCode(code, nullptr, nullptr, &text)) return "<none>";
    return text ? text : "<null>";
  }
  // Name and units are looked up again on every call, so any spelling the host knows can be used
  // directly.
  double AircraftVar(const char* name, const char* units, int index = 0) {
    return host_->ReadAircraftVar(host_->GetAircraftVarId(name), host_->GetUnitsId(units), index);
  }
  // One frame of 1/30 s is stepped after the move so that the next read reflects the new position.
  void Position(double lat, double lon) {
    simulation_.Aircraft().latitudeDeg = lat;
    simulation_.Aircraft().longitudeDeg = lon;
    navigation::StepFrame(simulation_, 1.0 / 30);
  }
  std::string Command(const std::string& line) { return simulation_.Commands().Execute(simulation_, line); }

  sim::Simulation simulation_;
  sim::ScopedCurrentSimulation current_{simulation_};
  const HostFunctions* host_ = sim::HostTable();
};

// Each case applies one event to fresh state with every receiver at -1, so a change to the wrong
// receiver is seen as well as a missing one.
TEST(RadioEvents, DecodeThePackedFrequenciesGaugesSend) {
  using Receiver = double sim::AircraftState::*;
  // Member pointers let the same two loops reset and check all six receivers whatever the case
  // names.
  constexpr Receiver nav1 = &sim::AircraftState::nav1MHz, nav2 = &sim::AircraftState::nav2MHz,
                     adf1 = &sim::AircraftState::adf1KHz, adf2 = &sim::AircraftState::adf2KHz,
                     obs1 = &sim::AircraftState::obs1Deg, obs2 = &sim::AircraftState::obs2Deg;
  struct Case {
    int32_t event;
    uint32_t parameter;
    Receiver receiver;  // the one that must change
    // A NAN here means ApplyRadioEvent must return false and leave every receiver at -1.
    double expected;    // in the receiver's unit; NAN: refused
  } cases[] = {
      {aircraft::Nav1Set, 0x0800, nav1, 108.00},
      {aircraft::Nav1Set, 0x1030, nav1, 110.30},
      {aircraft::Nav2Set, 0x1795, nav2, 117.95},
      {aircraft::Nav1Set, 0x1800, nav1, NAN},  // 118.00: not NAV
      {aircraft::Nav1Set, 0x10A0, nav1, NAN},
      {aircraft::Nav1Set, 0x11030, nav1, NAN},  // not digits / too long
      {aircraft::Adf1Set, 0x3505, adf1, 350.5},
      {aircraft::Adf1HighSet, 0x2345, adf1, 1234.5},
      {aircraft::Adf1Set, 0x0000, adf1, 1000.0},
      {aircraft::Adf1HighSet, 0x0001, adf1, 1000.1},
      {aircraft::Adf1Set, 0x0500, adf1, NAN},  // 50 kHz
      {aircraft::Adf2Set, 0x03505000, adf2, 350.5},
      {aircraft::Adf2Set, 0x12345000, adf2, 1234.5},
      {aircraft::Adf2Set, 0x0350500F, adf2, NAN},
      {aircraft::Obs1Set, 270, obs1, 270},
      {aircraft::Obs2Set, 360, obs2, 0},
      {aircraft::Obs1Set, 361, obs1, NAN},
      {12345, 0x1030, nav1, NAN},
  };
  for (const Case& c : cases) {
    sim::AircraftState a;
    // The -1 sentinel lies outside every valid frequency and course, so any write shows.
    for (Receiver r : {nav1, nav2, adf1, adf2, obs1, obs2}) a.*r = -1;
    const bool applied = aircraft::ApplyRadioEvent(c.event, c.parameter, a);
    // Read from the table: 0x1030 gives 110.30 and 0x0800 gives 108.00; 0x1800 (118.00) lies
    // outside the NAV band, 0x10A0 has a non-decimal digit and 0x11030 has one digit too many;
    // ADF2 takes a wider word whose low digits must be zero, so 0x0350500F is refused; OBS 360
    // becomes 0 and 361 is refused.
    EXPECT_EQ(applied, !std::isnan(c.expected)) << c.event << " 0x" << std::hex << c.parameter;
    for (Receiver r : {nav1, nav2, adf1, adf2, obs1, obs2}) {
      // Only the named receiver may change, and only when the event was applied.
      const double wanted = applied && r == c.receiver ? c.expected : -1;
      EXPECT_NEAR(a.*r, wanted, 1e-9) << c.event << " 0x" << std::hex << c.parameter;
    }
  }
}

TEST_F(AircraftTest, KeyEventsRetuneAndIdentsComeOnlyFromStationsInRange) {
  Position(47.449, -122.3093);                     // KSEA
  host_->TriggerEvent(aircraft::Nav1Set, 0x1680);  // SEA 116.80, 0.8 NM away
  host_->TriggerEvent(aircraft::Nav2Set, 0x1340);  // OLM 113.40, 40 NM away
  host_->TriggerEvent(aircraft::Obs1Set, 163);
  host_->TriggerEvent(aircraft::Adf1Set, 0x3530);      // RNT 353, 6 NM
  host_->TriggerEvent(aircraft::Adf2Set, 0x03280000);  // LAC 328, 31 NM: beyond its 25 NM
  // The radios read back in their own packing, not the event's: the ADF1 event 0x3530 (353.0)
  // reads back as the word 0x353.
  EXPECT_EQ(ModuleWord(MODULE_VAR_NAV1_FREQUENCY), 0x1680u);
  EXPECT_EQ(ModuleWord(MODULE_VAR_NAV2_FREQUENCY), 0x1340u);
  EXPECT_EQ(ModuleNumber(MODULE_VAR_VOR1_OBS), 163);
  EXPECT_EQ(ModuleWord(MODULE_VAR_ADF1_FREQUENCY), 0x353u);
  // ADF2 is read as an aircraft variable with index 2 in kHz; it is tuned even though its station
  // is out of range.
  EXPECT_NEAR(AircraftVar("ADF ACTIVE FREQUENCY", "khz", 2), 328.0, 1e-9);
  EXPECT_EQ(ModuleText(MODULE_VAR_NAV1_IDENT), "SEA");
  EXPECT_EQ(ModuleText(MODULE_VAR_NAV2_IDENT), "OLM");
  EXPECT_EQ(Calculator("(A:ADF IDENT:1, string)"), "RNT");
  // A tuned station beyond its range gives an empty ident, not a null one.
  EXPECT_EQ(Calculator("(A:ADF IDENT:2, string)"), "");

  // Far away nothing is heard; closer in, LAC comes in range.
  Position(45.0, -118.0);
  EXPECT_EQ(ModuleText(MODULE_VAR_NAV1_IDENT), "");
  EXPECT_EQ(Calculator("(A:ADF IDENT:1, string)"), "");
  Position(47.1, -122.5);
  EXPECT_EQ(Calculator("(A:ADF IDENT:2, string)"), "LAC");

  // Two ILS share 110.30 at KSEA: the nearer end is heard.
  host_->TriggerEvent(aircraft::Nav1Set, 0x1030);
  Position(47.40, -122.308);
  // South of the field the ISNQ end is nearer; north of it, at 47.50, the ISEA end is.
  EXPECT_EQ(ModuleText(MODULE_VAR_NAV1_IDENT), "ISNQ");
  Position(47.50, -122.308);
  EXPECT_EQ(ModuleText(MODULE_VAR_NAV1_IDENT), "ISEA");

  // A parameter the radio cannot take leaves it tuned as it was.
  host_->TriggerEvent(aircraft::Nav1Set, 0x1800);
  // The refused 0x1800 leaves the 0x1030 set above in place.
  EXPECT_EQ(ModuleWord(MODULE_VAR_NAV1_FREQUENCY), 0x1030u);
}

// The variation is taken at the aircraft's position, so a move east of the first point must lower
// it; the 0.4 degree tolerance absorbs model differences.
TEST_F(AircraftTest, VariationFollowsTheAircraftFromTheMagneticModel) {
  Position(47.449, -122.3093);
  const double seattle = ModuleNumber(MODULE_VAR_MAGNETIC_VARIATION);
  EXPECT_NEAR(seattle, 14.9, 0.4);
  Position(47.6199, -117.5338);
  EXPECT_NEAR(ModuleNumber(MODULE_VAR_MAGNETIC_VARIATION), 13.9, 0.4);
  EXPECT_LT(ModuleNumber(MODULE_VAR_MAGNETIC_VARIATION), seattle);
}

TEST_F(AircraftTest, AFlownPlanSequencesItsActiveWaypointAndLands) {
  // The property service and the command service are both reached under the name "fs9gps".
  GpsClient gps(host_->GetGpsPropertyService("fs9gps"), host_->GetGpsService("fs9gps"));
  // rfind(prefix, 0) == 0 is a starts-with test; this file uses it throughout for replies that
  // continue with details.
  ASSERT_EQ(Command("flightplan " + sim::testing::TestData("kstrn-export.pln").string()).rfind("flight plan", 0), 0u);
  // Right after loading, the active waypoint is index 1, the first leg's destination.
  EXPECT_EQ(gps.Number("FlightPlanActiveWaypoint"), 1);
  const double fuelBefore = AircraftVar("FUEL TOTAL QUANTITY WEIGHT", "Pound");

  EXPECT_EQ(Command("speed 300"), "speed 300 kt");
  EXPECT_EQ(Command("fly on").rfind("flying to SEA at 300 kt", 0), 0u);
  EXPECT_EQ(ModuleWord(MODULE_VAR_ON_GROUND), 0u);
  // With time scaled by 10, each 1/30 s step covers more flight, so the loop lands within its
  // 20000 frames.
  EXPECT_EQ(Command("time-scale 10"), "time scale 10");

  // Record each active waypoint as it changes; it must go up one at a time
  // and the aircraft must have reached each waypoint it leaves behind.
  std::vector<int> sequence = {1};
  double lastRemaining = gps.Number("FlightPlanWaypointRemainingTotalDistance");
  // The loop ends as soon as the aircraft is on the ground; the frame cap only keeps a broken plan
  // from running forever.
  for (int frame = 0; frame < 20000 && ModuleWord(MODULE_VAR_ON_GROUND) == 0; ++frame) {
    navigation::StepFrame(simulation_, 1.0 / 30);
    const int active = int(gps.Number("FlightPlanActiveWaypoint"));
    if (active != sequence.back()) {
      sequence.push_back(active);
      // Pointing the waypoint index at the one just left lets its coordinates be read.
      gps.Set("FlightPlanWaypointIndex", active - 1);
      const geo::LatLon passed{gps.Number("FlightPlanWaypointLatitude"), gps.Number("FlightPlanWaypointLongitude")};
      // The module variables hold latitude as 40007000 units and longitude as 281474976710656
      // units per 360 degrees, so these products turn them into degrees for DistanceNm.
      const geo::LatLon at{ModuleNumber(MODULE_VAR_LATITUDE) * 360 / 40007000,
                           ModuleNumber(MODULE_VAR_LONGITUDE) * 360 / 281474976710656.0};
      // A switch more than 0.5 NM from the waypoint left behind means sequencing came too early.
      EXPECT_LT(geo::DistanceNm(passed, at), 0.5) << "left waypoint " << active - 1 << " behind too early";
    }
    const double remaining = gps.Number("FlightPlanWaypointRemainingTotalDistance");
    // The remaining distance may only fall; 1e-6 allows for rounding between frames.
    EXPECT_LE(remaining, lastRemaining + 1e-6);
    lastRemaining = remaining;
  }
  // The plan has seven waypoints, indices 0 to 6, so the active one must visit 1 through 6 once
  // each, in order.
  EXPECT_EQ(sequence, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ModuleWord(MODULE_VAR_ON_GROUND), 1u);
  EXPECT_NEAR(simulation_.Aircraft().latitudeDeg, 45.5887, 1e-9);  // at KPDX
  EXPECT_NEAR(simulation_.Aircraft().altitudeFt, 31, 1e-6);
  EXPECT_LT(AircraftVar("FUEL TOTAL QUANTITY WEIGHT", "Pound"), fuelBefore);
  // Total weight minus fuel must equal 146300 - 20000 lb, so the fuel burned is the only weight
  // that changed.
  EXPECT_NEAR(AircraftVar("TOTAL WEIGHT", "Pound") - AircraftVar("FUEL TOTAL QUANTITY WEIGHT", "Pound"),
              146300.0 - 20000.0, 1e-6);
  // After landing, "fly on" still answers with a flying reply rather than an error.
  EXPECT_NE(Command("fly on").find("flying"), std::string::npos);
}

TEST_F(AircraftTest, ConsoleCommandsCheckTheirArguments) {
  struct Case {
    const char* line;
    const char* replyStart;
  } cases[] = {
      {"radio nav1 113.4", "nav1 113.40 OLM obs1"},
      {"radio nav1 120", "error: NAV frequencies"},
      {"radio adf2 353", "nav1 113.40 OLM obs1 000, nav2 113.80 --- obs2 000, adf1 350.0 ---, adf2 353.0 RNT"},
      {"radio adf1 50", "error: ADF frequencies"},
      {"radio obs2 400", "error: courses"},
      {"radio xyz 1", "error: usage: radio"},
      {"speed -5", "error: usage: speed"},
      {"speed fast", "error: usage: speed"},
      {"time-scale 0", "error: usage: time-scale"},
      {"fly maybe", "error: usage: fly"},
      {"flightplan", "no flight plan"},
      {"flightplan save /tmp/x.pln", "error: no flight plan"},
      {"flightplan /no/such.pln", "error: /no/such.pln: no such flight plan (looked in /no/such.pln)"},
      {"flightplan clear", "flight plan cleared"},
      {"gps", "gps: "},
      {"fly off", "stopped"},
      {"unrelated", "error: unknown command 'unrelated'"},
  };
  // The streamed message is evaluated only when the expectation fails, and then it executes the
  // line a second time.
  for (const Case& c : cases)
    EXPECT_EQ(Command(c.line).rfind(c.replyStart, 0), 0u) << c.line << " -> " << Command(c.line);
}

// A bare name saves into the simulator's Flights folder and loads from it
// or from the FMC's export folder; a name found nowhere says where it looked.
class PlanFileCommandsTest : public AircraftTest {
 protected:
  // This replaces AircraftTest::SetUp rather than calling it, so navigation is installed once,
  // with Flights and Exported folders inside the temporary folder.
  void SetUp() override {
    navigation::NavigationSetup setup;
    setup.navdataFolder = sim::testing::TestData("navdata").string();
    setup.flightsFolder = (folder_.Path() / "Flights").string();
    setup.exportFolder = (folder_.Path() / "Exported").string();
    std::filesystem::create_directories(setup.flightsFolder);
    std::filesystem::create_directories(setup.exportFolder);
    // The export copy carries a "KSTRN-" prefix in its file name, so loading it by its full bare
    // name searches the export folder.
    std::filesystem::copy_file(sim::testing::TestData("kstrn-export.pln"),
                               folder_.Path() / "Exported/KSTRN-KSEA to KPDX.pln");
    std::string error;
    ASSERT_TRUE(navigation::InstallNavigation(simulation_, setup, error)) << error;
  }
  common::testing::TempFolder folder_;
};

TEST_F(PlanFileCommandsTest, BareNamesSaveToFlightsAndLoadFromFlightsOrTheExportFolder) {
  // Saving "My Route" writes into Flights, and loading it again finds it there; "Nowhere" lists
  // the current directory, Flights and Exported, in that order, and keeps the loaded plan.
  const std::string flights = (folder_.Path() / "Flights").string(), exported = (folder_.Path() / "Exported").string();
  struct Case {
    std::string line, replyStart;
  } cases[] = {
      {"flightplan KSTRN-KSEA to KPDX", "flight plan 'KSEA to KPDX' loaded: 7 waypoints"},
      {"flightplan save My Route", "flight plan saved to " + flights + "/My Route.pln"},
      {"flightplan clear", "flight plan cleared"},
      {"flightplan My Route", "flight plan 'KSEA to KPDX' loaded: 7 waypoints"},
      {"flightplan Nowhere", "error: Nowhere: no such flight plan (looked in " +
                                 (std::filesystem::current_path() / "Nowhere").string() + ", " + flights + ", " +
                                 exported + "); the current flight plan is kept"},
  };
  for (const Case& c : cases) {
    const std::string reply = Command(c.line);
    EXPECT_EQ(reply.rfind(c.replyStart, 0), 0u) << c.line << " -> " << reply;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path() / "Flights/My Route.pln"));
  // A bare name must not create a file in the current directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "My Route"));
}

// The start lists what its summary line says it lists.
TEST(NavigationSetup, ProblemListsSayHowManyTheyShow) {
  struct Case {
    int badRows;
    std::string summaryEnd;
    size_t listed;
    std::string last;
  } cases[] = {
      {0, ", no problems", 0, ""},
      {3, ", 3 problem(s)", 3, "nav.dat:5: row code is not a number"},
      {25, ", 25 problem(s), the first 20 listed", 20, "... and 5 more problem(s) like these"},
      {250, ", 250 problem(s), the first 20 listed", 20, "... and 230 more problem(s) like these"},
  };
  for (const Case& c : cases) {
    navigation::NavigationSetup setup;
    setup.navText = "I\n1100\n";
    for (int i = 0; i < c.badRows; ++i) setup.navText += "x\n";
    sim::Simulation simulation;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(navigation::InstallNavigation(simulation, setup, error, &notes)) << error;
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(notes[0].ends_with(c.summaryEnd)) << notes[0];
    size_t listed = 0;
    // The first note is the summary line; only notes starting with "nav.dat:" count as listed
    // rows.
    for (const std::string& note : notes) listed += note.rfind("nav.dat:", 0) == 0;
    EXPECT_EQ(listed, c.listed) << c.badRows;
    if (!c.last.empty()) {
      EXPECT_EQ(notes.back(), c.last) << c.badRows;
    }
  }
}

TEST(NavigationSetup, InstallsFromTextsAndRefusesBadFiles) {
  sim::Simulation simulation;
  navigation::NavigationSetup setup;
  setup.aptText = "I\n1100\n1 100 0 0 KTST Test\n1302 datum_lat 10\n1302 datum_lon 20\n99\n";
  // No delay frames are set, and the lookup below is read back without stepping the simulation.
  setup.gpsDelayFrames = 0;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(navigation::InstallNavigation(simulation, setup, error, &notes)) << error;
  ASSERT_NE(simulation.GpsProperties(), nullptr);
  GpsClient gps(simulation.GpsProperties(), simulation.Gps());
  // The ICAO key is a type letter, spaces and the ident; the ident comes back on its own.
  gps.Set("WaypointAirportICAO", "A      KTST");
  EXPECT_EQ(gps.Text("WaypointAirportIdent"), "KTST");

  common::testing::TempFolder folder;
  std::ofstream(folder.Path() / "bad.pln") << "<nope";
  // One setup points at a folder that was never created, the other at a plan that does not parse;
  // each must fail with an error and install no GPS.
  for (const auto& [navdataFolder, plan] : std::vector<std::pair<std::string, std::string>>{
           {(folder.Path() / "empty").string(), ""},
           {sim::testing::TestData("navdata").string(), (folder.Path() / "bad.pln").string()}}) {
    sim::Simulation other;
    navigation::NavigationSetup bad;
    bad.navdataFolder = navdataFolder;
    bad.flightPlanPath = plan;
    EXPECT_FALSE(navigation::InstallNavigation(other, bad, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(other.GpsProperties(), nullptr);
  }
}

}  // namespace
