#include <gtest/gtest.h>

#include <fstream>

#include "common/units.h"
#include "sim/flightplan/plnfile.h"
#include "sim/flightplan/worldposition.h"
#include "sim/flightplan/xmldocument.h"
#include "sim/navdata/navdataloader.h"
#include "sim/tests/testpaths.h"

namespace {

using flightplan::WaypointType;

const navdata::NavDatabase& Load(const std::filesystem::path& folder) {
  static std::map<std::string, std::unique_ptr<navdata::NavDatabase>> loaded;
  auto& db = loaded[folder.string()];
  if (!db) {
    db = std::make_unique<navdata::NavDatabase>();
    navdata::Diagnostics diagnostics;
    navdata::LoadSummary summary;
    std::string error;
    EXPECT_TRUE(navdata::LoadNavDataFolder(folder.string(), *db, diagnostics, summary, error)) << error;
  }
  return *db;
}
const navdata::NavDatabase& Fixture() { return Load(testpaths::TestData("navdata")); }
const navdata::NavDatabase& Bundled() { return Load(testpaths::BundledNavData()); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

flightplan::FlightPlan FixedVariationPlan() {
  return flightplan::FlightPlan([](geo::LatLon) { return 15.0; });
}

struct Row {
  std::string ident, key;
  WaypointType type;
  std::string airway;
};
std::vector<Row> Rows(const flightplan::FlightPlan& plan) {
  std::vector<Row> rows;
  for (const auto& w : plan.waypoints()) rows.push_back({w.ident, w.icaoKey, w.type, w.airway});
  return rows;
}
bool operator==(const Row& a, const Row& b) {
  return a.ident == b.ident && a.key == b.key && a.type == b.type && a.airway == b.airway;
}
void PrintTo(const Row& r, std::ostream* os) { *os << r.ident << "/" << r.key << "/" << int(r.type) << "/" << r.airway; }

TEST(WorldPosition, FormatsAsTheFmcExportAndReadsLeniently) {
  struct Format {
    double value;
    bool latitude;
    const char* text;
  } formats[] = {
      {47.449, true, "N47\xC2\xB0 26' 56.40\""},   {-122.309, false, "W122\xC2\xB0 18' 32.40\""},
      {-0.5, true, "S0\xC2\xB0 30' 00.00\""},      {0.0, false, "W0\xC2\xB0 00' 00.00\""},
      {45.9999999, true, "N45\xC2\xB0 59' 60.00\""}, {10.5, true, "N10\xC2\xB0 30' 00.00\""},
  };
  for (const auto& f : formats) {
    EXPECT_EQ(f.latitude ? flightplan::FormatLatitudeDms(f.value) : flightplan::FormatLongitudeDms(f.value), f.text);
  }
  EXPECT_EQ(flightplan::FormatAltitudeFt(433), "+000433.00");
  EXPECT_EQ(flightplan::FormatAltitudeFt(-12.5), "-000012.50");

  struct Read {
    const char* text;
    double lat, lon, altitudeFt;
  } reads[] = {
      {"N47\xC2\xB0 26' 56.40\",W122\xC2\xB0 18' 33.48\",+000433.00", 47.449, -122.3093, 433},
      {"n47* 26' 56.40\",w122* 18' 33.48\"", 47.449, -122.3093, 0},        // case, *, no altitude
      {"N47\xB0 26.94',W122\xB0 18.558',+1000", 47.449, -122.3093, 1000},  // Latin-1 mark, decimal minutes
      {"S33\xC2\xB0 56' 30.00\",E151\xC2\xB0 10' 12.00\",0", -33.941667, 151.17, 0},
      {"47.449,-122.3093", 47.449, -122.3093, 0},                          // plain degrees
  };
  for (const auto& r : reads) {
    const auto p = flightplan::ParseWorldPosition(r.text);
    ASSERT_TRUE(p) << r.text;
    EXPECT_NEAR(p->position.latDeg, r.lat, 1e-5) << r.text;
    EXPECT_NEAR(p->position.lonDeg, r.lon, 1e-5) << r.text;
    EXPECT_DOUBLE_EQ(p->altitudeFt, r.altitudeFt) << r.text;
  }
  for (const char* bad : {"", "N47", "X47 26,W122", "N95\xC2\xB0 0' 0\",W1\xC2\xB0", "N47\xC2\xB0 61',W122",
                          "N-47,W122", "N47,W122,high", "N47,W122,1,2", "N1e999,W1"}) {
    EXPECT_FALSE(flightplan::ParseWorldPosition(bad)) << bad;
  }
}

TEST(PlnFile, TheFmcExportFormatRoundTripsByteForByte) {
  const auto path = testpaths::TestData("kstrn-export.pln");
  flightplan::FlightPlan plan = FixedVariationPlan();
  std::string message;
  ASSERT_TRUE(flightplan::LoadPlnFile(path.string(), Fixture(), plan, message)) << message;
  EXPECT_EQ(Rows(plan), (std::vector<Row>{{"KSEA", "A      KSEA", WaypointType::Airport, ""},
                                          {"SEA", "VK1    SEA", WaypointType::Vor, ""},
                                          {"DONDO", "WK1    DONDO", WaypointType::Intersection, "V23"},
                                          {"WPT-01", "", WaypointType::User, ""},
                                          {"OLM", "VK1    OLM", WaypointType::Vor, ""},
                                          {"LAC", "NK1    LAC", WaypointType::Ndb, "V165"},
                                          {"KPDX", "A      KPDX", WaypointType::Airport, ""}}));
  EXPECT_EQ(plan.description(), "KSTRN - KSEA/16L, KPDX/28R");
  EXPECT_NEAR(common::MetresToFeet(plan.cruisingAltitudeM()), 33000, 1e-6);
  EXPECT_EQ(plan.activeIndex(), 1u);
  EXPECT_NEAR(plan.waypoints()[0].altitudeM, 433 / 3.2808, 1e-9);
  EXPECT_EQ(flightplan::WritePln(plan), ReadFile(path));

  // Saved through a temporary file, the same bytes again.
  testpaths::TempFolder folder;
  const auto saved = folder.path() / "again.pln";
  std::string error;
  ASSERT_TRUE(flightplan::SavePlnFile(saved.string(), plan, error)) << error;
  EXPECT_EQ(ReadFile(saved), ReadFile(path));
  EXPECT_FALSE(std::filesystem::exists(saved.string() + ".tmp"));
  EXPECT_FALSE(flightplan::SavePlnFile((folder.path() / "no/such/dir/x.pln").string(), plan, error));
}

TEST(PlnFile, BundledPlansLoadWithTheirAirwaysAndFixes) {
  const auto flights = testpaths::SourceDir() / "share/simroot/Flights";
  flightplan::FlightPlan plan;
  std::string message;
  ASSERT_TRUE(flightplan::LoadPlnFile((flights / "KSEA to KPDX.pln").string(), Bundled(), plan, message)) << message;
  EXPECT_EQ(plan.size(), 11u);
  EXPECT_EQ(plan.waypoints()[2].airway, "V23");
  EXPECT_EQ(message.find("not in the navigation data"), std::string::npos) << message;

  ASSERT_TRUE(flightplan::LoadPlnFile((flights / "KSEA to KGEG.pln").string(), Bundled(), plan, message)) << message;
  EXPECT_EQ(message.find("not in the navigation data"), std::string::npos) << message;
  EXPECT_EQ(Rows(plan), (std::vector<Row>{{"KSEA", "A      KSEA", WaypointType::Airport, ""},
                                          {"SEA", "VK1    SEA", WaypointType::Vor, ""},
                                          {"HUMPP", "WK1    HUMPP", WaypointType::Intersection, "V2"},
                                          {"KITTI", "WK1    KITTI", WaypointType::Intersection, "V2"},
                                          {"ELN", "VK1    ELN", WaypointType::Vor, "V2"},
                                          {"EPH", "VK1    EPH", WaypointType::Vor, "V120"},
                                          {"RITZV", "WK1    RITZV", WaypointType::Intersection, "V120"},
                                          {"GEG", "VK1    GEG", WaypointType::Vor, "V120"},
                                          {"KGEG", "A      KGEG", WaypointType::Airport, ""}}));
  EXPECT_EQ(plan.title(), "KSEA to KGEG");
  EXPECT_NEAR(common::MetresToFeet(plan.cruisingAltitudeM()), 17000, 1e-6);
}

TEST(PlnFile, PlannerFilesResolveByRegionAndNearnessAndKeepUnknownWaypoints) {
  const std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
      "<SimBase.Document Type=\"AceXML\" version=\"1,0\"><FlightPlan.FlightPlan>\r\n"
      "<Title>Odd &amp; planner</Title><UnknownThing a='1'><Nested/></UnknownThing>\r\n"
      "<ATCWaypoint id=\"ksea\"><ATCWaypointType>airport</ATCWaypointType></ATCWaypoint>\r\n"
      // ONP twice in the data: the region picks one, else the nearest.
      "<ATCWaypoint id=\"ONP\"><ATCWaypointType>VOR</ATCWaypointType>"
      "<WorldPosition>N44* 34.5',W124* 3.6'</WorldPosition><ICAO><ICAORegion>CY</ICAORegion></ICAO></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"ONP\"><ATCWaypointType>VOR</ATCWaypointType>"
      "<WorldPosition>N44* 34.5',W124* 3.6'</WorldPosition></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"GHOST\"><ATCWaypointType>Intersection</ATCWaypointType>"
      "<WorldPosition>N46\xC2\xB0 30' 0\",W122\xC2\xB0 0' 0\",+5000</WorldPosition><ATCAirway>J1</ATCAirway></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"MYPT\"><ATCWaypointType>User</ATCWaypointType>"
      "<WorldPosition>N46\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\"</WorldPosition></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"KXXX\"><ATCWaypointType>Airport</ATCWaypointType>"
      "<WorldPosition>N45\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\",+000000.00</WorldPosition></ATCWaypoint>\r\n"
      "<DestinationLLA>N45\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\",+000150.00</DestinationLLA>\r\n"
      "</FlightPlan.FlightPlan></SimBase.Document>\r\n";
  std::string error;
  const auto loaded = flightplan::ParsePln(text, Fixture(), error);
  ASSERT_TRUE(loaded) << error;
  flightplan::FlightPlan plan;
  plan.Replace(loaded->waypoints);
  EXPECT_EQ(Rows(plan), (std::vector<Row>{{"KSEA", "A      KSEA", WaypointType::Airport, ""},
                                          {"ONP", "VCY    ONP", WaypointType::Vor, ""},
                                          {"ONP", "VK1    ONP", WaypointType::Vor, ""},
                                          {"GHOST", "", WaypointType::User, "J1"},
                                          {"MYPT", "", WaypointType::User, ""},
                                          {"KXXX", "A      KXXX", WaypointType::Airport, ""}}));
  EXPECT_EQ(loaded->title, "Odd & planner");
  EXPECT_EQ(loaded->notFound, (std::vector<std::string>{"GHOST", "KXXX"}));
  EXPECT_NEAR(plan.waypoints()[3].altitudeM, 5000 / 3.2808, 1e-9);
  EXPECT_NEAR(plan.waypoints()[5].altitudeM, 150 / 3.2808, 1e-9);  // the destination's height
  EXPECT_DOUBLE_EQ(plan.waypoints()[3].position.latDeg, 46.5);
}

TEST(PlnFile, MalformedFilesAreRefusedAndThePlanIsKept) {
  const std::string head = "<SimBase.Document><FlightPlan.FlightPlan>";
  const std::string tail = "</FlightPlan.FlightPlan></SimBase.Document>";
  const std::string ok = "<ATCWaypoint id=\"KSEA\"><ATCWaypointType>Airport</ATCWaypointType></ATCWaypoint>";
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<a>";
  struct Case {
    std::string text, reason;
  } cases[] = {
      {"", "no root element"},
      {"this is not xml", "no root element"},
      {"\x89PNG\r\n\x1a\n\x00\x00", "no root element"},
      {head + ok, "is not closed"},                                        // truncated
      {head + ok + "</FlightPlan.FlightPlan></Other>", "closes"},
      {"<SimBase.Document></SimBase.Document>", "no <FlightPlan.FlightPlan>"},
      {head + tail, "no <ATCWaypoint>"},
      {head + "<ATCWaypoint id=\"X\"><ATCWaypointType>Rocket</ATCWaypointType></ATCWaypoint>" + tail, "Rocket"},
      {head + "<ATCWaypoint><ATCWaypointType>VOR</ATCWaypointType></ATCWaypoint>" + tail, "no ident"},
      {head + "<ATCWaypoint id=\"X\"><ATCWaypointType>User</ATCWaypointType><WorldPosition>N99,W1</WorldPosition>"
              "</ATCWaypoint>" + tail, "not a position"},
      {head + "<ATCWaypoint id=\"NOPE\"><ATCWaypointType>Intersection</ATCWaypointType></ATCWaypoint>" + tail,
       "no <WorldPosition>"},
      {head + "<CruisingAlt>FL350</CruisingAlt>" + ok + tail, "CruisingAlt"},
      {head + "<CruisingAlt>1e308</CruisingAlt>" + ok + tail, "CruisingAlt"},
      {head + deep, "nested too deeply"},
      {"<a b=c></a>", "not quoted"},
  };
  testpaths::TempFolder folder;
  for (const Case& c : cases) {
    const auto path = folder.path() / "bad.pln";
    std::ofstream(path, std::ios::binary) << c.text;
    flightplan::FlightPlan plan;
    plan.Replace({{"KEEP", "", WaypointType::User, {1, 2}, 0, ""}});
    std::string message;
    EXPECT_FALSE(flightplan::LoadPlnFile(path.string(), Fixture(), plan, message)) << c.reason;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("the current flight plan is kept"), std::string::npos) << message;
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.waypoints()[0].ident, "KEEP");
  }
  flightplan::FlightPlan plan;
  std::string message;
  EXPECT_FALSE(flightplan::LoadPlnFile((folder.path() / "missing.pln").string(), Fixture(), plan, message));
  EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

}  // namespace
