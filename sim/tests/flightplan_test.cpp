/*
 * Tests flight plan handling against navigation data: writing and reading positions, loading PLN
 * files into a FlightPlan, matching each waypoint to a navaid, fix or airport in a database,
 * writing plans back, and turning plan names into paths. Each navigation database is loaded once
 * per folder and cached in function-local statics, so every test that asks for the same folder
 * gets the same const database. ParsePln turns text into waypoints, a title, a cruising altitude
 * and a notFound list that names the waypoints kept as user points. LoadPlnFile fills a plan from
 * a file and, when it fails, leaves the plan unchanged. WritePln and SavePlnFile serialize a plan,
 * and Row reduces each waypoint to ident, key, type and airway so whole plans compare in one
 * expectation.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/units.h"
#include "sim/flightplan/plnfile.h"
#include "sim/flightplan/worldposition.h"
#include "sim/flightplan/xmldocument.h"
#include "sim/navdata/navdataloader.h"
#include "sim/tests/testpaths.h"

namespace {

using common::testing::ReadFileBytes;

using flightplan::WaypointType;

// Keeps one database per folder string in a static map, so each folder is parsed once per test
// binary. A load failure fails whichever test asked first, and the database is still cached and
// returned.
const navdata::NavDatabase& Load(const std::filesystem::path& folder) {
  static std::map<std::string, std::unique_ptr<navdata::NavDatabase>> loaded;
  auto& db = loaded[folder.string()];
  if (!db) {
    db = std::make_unique<navdata::NavDatabase>();
    navdata::Diagnostics diagnostics;
    const auto summary = navdata::LoadNavDataFolder(folder.string(), *db, diagnostics);
    EXPECT_TRUE(summary) << summary.problem().Text();
  }
  return *db;
}
const navdata::NavDatabase& Fixture() { return Load(sim::testing::TestData("navdata")); }
const navdata::NavDatabase& Bundled() { return Load(sim::testing::BundledNavData()); }

// The plan is given a function that returns 15.0 for any position, so what the plan computes from
// it does not depend on where the waypoints are.
flightplan::FlightPlan FixedVariationPlan() {
  return flightplan::FlightPlan([](geo::LatLon) { return 15.0; });
}

// Keys take the form type letter, two-character region (blank for airports), padding to seven
// characters, then ident: "VK1    SEA". A user waypoint has an empty key.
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
// operator== and PrintTo let gtest compare vectors of Row and print each one on failure; PrintTo
// shows the type as its number.
bool operator==(const Row& a, const Row& b) {
  return a.ident == b.ident && a.key == b.key && a.type == b.type && a.airway == b.airway;
}
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.ident << "/" << r.key << "/" << int(r.type) << "/" << r.airway;
}

// 47.449 degrees is 47 degrees and 0.449 × 60 = 26.94 minutes, and 0.94 × 60 = 56.40 seconds,
// hence N47° 26' 56.40". The sign picks N or S, E or W.
TEST(WorldPosition, FormatsAsTheFmcExportAndReadsLeniently) {
  struct Format {
    double value;
    bool latitude;
    const char* text;
  } formats[] = {
      {47.449, true, "N47\xC2\xB0 26' 56.40\""},     {-122.309, false, "W122\xC2\xB0 18' 32.40\""},
      {-0.5, true, "S0\xC2\xB0 30' 00.00\""},        {0.0, false, "W0\xC2\xB0 00' 00.00\""},
      {45.9999999, true, "N45\xC2\xB0 59' 60.00\""}, {10.5, true, "N10\xC2\xB0 30' 00.00\""},
  };
  for (const auto& f : formats) {
    EXPECT_EQ(f.latitude ? flightplan::FormatLatitudeDms(f.value) : flightplan::FormatLongitudeDms(f.value), f.text);
  }
  // Altitude is written as a sign, six integer digits and two decimals: 433 gives +000433.00.
  EXPECT_EQ(flightplan::FormatAltitudeFt(433), "+000433.00");
  EXPECT_EQ(flightplan::FormatAltitudeFt(-12.5), "-000012.50");

  // Reading accepts the UTF-8 or Latin-1 degree mark or '*', lowercase hemispheres, decimal
  // minutes (26.94' is 47.449), plain signed degrees and a missing altitude, which reads as 0.
  struct Read {
    const char* text;
    double lat, lon, altitudeFt;
  } reads[] = {
      {"N47\xC2\xB0 26' 56.40\",W122\xC2\xB0 18' 33.48\",+000433.00", 47.449, -122.3093, 433},
      {"n47* 26' 56.40\",w122* 18' 33.48\"", 47.449, -122.3093, 0},        // case, *, no altitude
      {"N47\xB0 26.94',W122\xB0 18.558',+1000", 47.449, -122.3093, 1000},  // Latin-1 mark, decimal minutes
      {"S33\xC2\xB0 56' 30.00\",E151\xC2\xB0 10' 12.00\",0", -33.941667, 151.17, 0},
      {"47.449,-122.3093", 47.449, -122.3093, 0},  // plain degrees
  };
  for (const auto& r : reads) {
    const auto p = flightplan::ParseWorldPosition(r.text);
    ASSERT_TRUE(p) << r.text;
    EXPECT_NEAR(p->position.latDeg, r.lat, 1e-5) << r.text;
    EXPECT_NEAR(p->position.lonDeg, r.lon, 1e-5) << r.text;
    EXPECT_DOUBLE_EQ(p->altitudeFt, r.altitudeFt) << r.text;
  }
  // Refused: an empty string, a latitude alone, an unknown hemisphere letter, latitude beyond 90,
  // 61 minutes, a sign after the hemisphere, a non-numeric altitude, a fourth field and a number
  // that overflows.
  for (const char* bad : {"", "N47", "X47 26,W122", "N95\xC2\xB0 0' 0\",W1\xC2\xB0", "N47\xC2\xB0 61',W122",
                          "N-47,W122", "N47,W122,high", "N47,W122,1,2", "N1e999,W1"}) {
    EXPECT_FALSE(flightplan::ParseWorldPosition(bad)) << bad;
  }
}

// Loading the fixture and writing it again must give the file's bytes, apart from the one waypoint
// type the next comment explains.
TEST(PlnFile, TheFmcExportFormatRoundTripsByteForByte) {
  const auto path = sim::testing::TestData("kstrn-export.pln");
  flightplan::FlightPlan plan = FixedVariationPlan();
  const auto loaded = flightplan::LoadPlnFile(path.string(), Fixture(), plan);
  ASSERT_TRUE(loaded) << loaded.problem().Text();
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
  // Heights in the file are feet and are stored as metres, divided by 3.2808: 433 ft is about
  // 131.98 m.
  EXPECT_NEAR(plan.waypoints()[0].altitudeM, 433 / 3.2808, 1e-9);
  // The one difference: the FMC calls a user waypoint an intersection,
  // which a save must not, or it could come back as a fix of that name.
  std::string expected = ReadFileBytes(path);
  const std::string exportedUser = "<ATCWaypoint id=\"WPT-01\">\r\n\t\t\t<ATCWaypointType>Intersection";
  ASSERT_NE(expected.find(exportedUser), std::string::npos);
  expected.replace(expected.find(exportedUser), exportedUser.size(),
                   "<ATCWaypoint id=\"WPT-01\">\r\n\t\t\t<ATCWaypointType>User");
  EXPECT_EQ(flightplan::WritePln(plan), expected);

  // Saved through a temporary file, the same bytes again.
  common::testing::TempFolder folder;
  // After the save, only the target file remains and no .tmp next to it; a folder that does not
  // exist makes the save return false.
  const auto saved = folder.Path() / "again.pln";
  std::string error;
  ASSERT_TRUE(flightplan::SavePlnFile(saved.string(), plan, error)) << error;
  EXPECT_EQ(ReadFileBytes(saved), expected);
  EXPECT_FALSE(std::filesystem::exists(saved.string() + ".tmp"));
  EXPECT_FALSE(flightplan::SavePlnFile((folder.Path() / "no/such/dir/x.pln").string(), plan, error));
}

// One plan is reused for both loads, and the second listing holds only the Spokane route, so a
// load replaces the plan's waypoints rather than appending. The load's returned summary must not
// mention any waypoint missing from the data.
TEST(PlnFile, BundledPlansLoadWithTheirAirwaysAndFixes) {
  const auto flights = common::testing::SourcePath() / "share/simroot/Flights";
  flightplan::FlightPlan plan;
  const auto toPortland = flightplan::LoadPlnFile((flights / "KSEA to KPDX.pln").string(), Bundled(), plan);
  ASSERT_TRUE(toPortland) << toPortland.problem().Text();
  EXPECT_EQ(plan.size(), 11u);
  EXPECT_EQ(plan.waypoints()[2].airway, "V23");
  EXPECT_EQ(toPortland->find("not in the navigation data"), std::string::npos) << *toPortland;

  const auto toSpokane = flightplan::LoadPlnFile((flights / "KSEA to KGEG.pln").string(), Bundled(), plan);
  ASSERT_TRUE(toSpokane) << toSpokane.problem().Text();
  EXPECT_EQ(toSpokane->find("not in the navigation data"), std::string::npos) << *toSpokane;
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

// The text starts with a UTF-8 byte-order mark, holds an entity and an unknown element with a
// child, and gives a lowercase ident and types in mixed case; all must be accepted.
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
      "<WorldPosition>N46\xC2\xB0 30' 0\",W122\xC2\xB0 0' "
      "0\",+5000</WorldPosition><ATCAirway>J1</ATCAirway></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"MYPT\"><ATCWaypointType>User</ATCWaypointType>"
      "<WorldPosition>N46\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\"</WorldPosition></ATCWaypoint>\r\n"
      "<ATCWaypoint id=\"KXXX\"><ATCWaypointType>Airport</ATCWaypointType>"
      "<WorldPosition>N45\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\",+000000.00</WorldPosition></ATCWaypoint>\r\n"
      "<DestinationLLA>N45\xC2\xB0 0' 0\",W122\xC2\xB0 0' 0\",+000150.00</DestinationLLA>\r\n"
      "</FlightPlan.FlightPlan></SimBase.Document>\r\n";
  const auto loaded = flightplan::ParsePln(text, Fixture());
  ASSERT_TRUE(loaded) << loaded.problem().Text();
  flightplan::FlightPlan plan;
  plan.Replace(loaded->waypoints);
  // ONP with region CY matches the CY station; without a region the nearer one, in K1, wins. GHOST
  // and KXXX are missing from the data: GHOST becomes a user waypoint but keeps its airway and
  // position, while KXXX keeps its airport type and key, and both are listed in notFound.
  EXPECT_EQ(Rows(plan), (std::vector<Row>{{"KSEA", "A      KSEA", WaypointType::Airport, ""},
                                          {"ONP", "VCY    ONP", WaypointType::Vor, ""},
                                          {"ONP", "VK1    ONP", WaypointType::Vor, ""},
                                          {"GHOST", "", WaypointType::User, "J1"},
                                          {"MYPT", "", WaypointType::User, ""},
                                          {"KXXX", "A      KXXX", WaypointType::Airport, ""}}));
  EXPECT_EQ(loaded->title, "Odd & planner");
  EXPECT_EQ(loaded->notFound, (std::vector<std::string>{"GHOST (no intersection GHOST in the data)",
                                                        "KXXX (no airport KXXX in the data)"}));
  EXPECT_NEAR(plan.waypoints()[3].altitudeM, 5000 / 3.2808, 1e-9);
  // DestinationLLA's height applies to the last waypoint, 150 ft here.
  EXPECT_NEAR(plan.waypoints()[5].altitudeM, 150 / 3.2808, 1e-9);  // the destination's height
  EXPECT_DOUBLE_EQ(plan.waypoints()[3].position.latDeg, 46.5);
}

// World data in the old layouts carries no region: 810 navaids, 600 fixes.
const navdata::NavDatabase& Regionless() {
  static navdata::NavDatabase database;
  // The lambda runs once, on the first call, and fills the static database; (void)loaded only uses
  // the flag.
  static const bool loaded = [] {
    navdata::Diagnostics diagnostics;
    navdata::LoadNavDataTexts("",
                              "\r\n810 Version\r\n"
                              "3 47.4354 -122.3100 354 11680 130 19.0 SEA SEATTLE VORTAC\r\n"
                              "3 40.0000 -100.0000 0 11500 130 0.0 SEA SOMEWHERE ELSE VOR\r\n"
                              "2 47.0080 -122.5564 0 328 25 0.0 LAC LACEY NDB\r\n99\r\n",
                              "I\r\n600 Version\r\n47.364000 -122.309000 DONDO\r\n99\r\n", database, diagnostics);
    EXPECT_EQ(diagnostics.reportedCount(), 0u);
    return true;
  }();
  (void)loaded;
  return database;
}

// Builds one ATCWaypoint element; the position and ICAO elements are left out when their argument
// is empty, and the ICAO element also repeats the ident.
std::string Waypoint(const std::string& id, const std::string& type, const std::string& region,
                     const std::string& position) {
  return "<ATCWaypoint id=\"" + id + "\"><ATCWaypointType>" + type + "</ATCWaypointType>" +
         (position.empty() ? "" : "<WorldPosition>" + position + "</WorldPosition>") +
         (region.empty() ? ""
                         : "<ICAO><ICAORegion>" + region + "</ICAORegion><ICAOIdent>" + id + "</ICAOIdent></ICAO>") +
         "</ATCWaypoint>\n";
}

// lat == 0 marks a row where the whole file is refused; the other rows check the last waypoint's
// key, type, latitude and the notFound list.
TEST(PlnFile, WaypointsMatchByNearnessWhereRegionsCannotTell) {
  struct Case {
    const char* what;
    const navdata::NavDatabase& database;
    std::string waypoints;
    std::string key;  // of the last waypoint; empty when kept as a user waypoint
    double lat;
    std::string reason;  // why it was kept, or why the file was refused
  } cases[] = {
      {"region the data lacks, at the VOR", Regionless(), Waypoint("SEA", "VOR", "K1", "47.44,-122.31"), "V      SEA",
       47.4354, ""},
      {"the same ident elsewhere", Regionless(), Waypoint("SEA", "VOR", "K1", "40.01,-100.02"), "V      SEA", 40.0, ""},
      {"too far from either", Regionless(), Waypoint("SEA", "VOR", "K1", "49.0,-122.31"), "", 49.0,
       "SEA (the nearest VOR SEA is 94 NM from the file's position)"},
      {"kind the data lacks", Regionless(), Waypoint("SEA", "NDB", "", "47.44,-122.31"), "", 47.44,
       "SEA (no NDB SEA in the data)"},
      {"no position: the waypoint before decides", Regionless(),
       Waypoint("NEAR", "User", "", "40.5,-100.5") + Waypoint("SEA", "VOR", "K1", ""), "V      SEA", 40.0, ""},
      {"no position, one of its name", Regionless(), Waypoint("DONDO", "Intersection", "K1", ""), "W      DONDO",
       47.364, ""},
      {"no position, several, nothing before", Regionless(), Waypoint("SEA", "VOR", "K1", ""), "", 0,
       "2 VORs SEA in the data and no position to choose by"},
      {"region that differs, near", Fixture(), Waypoint("OLM", "VOR", "K7", "46.97,-122.90"), "VK1    OLM", 46.9716,
       ""},
      {"region that differs, far", Fixture(), Waypoint("OLM", "VOR", "K7", "48.0,-122.90"), "", 48.0,
       "OLM (the nearest VOR OLM is 62 NM from the file's position)"},
      {"region the data has, far off", Fixture(), Waypoint("OLM", "VOR", "K1", "48.0,-122.90"), "VK1    OLM", 46.9716,
       ""},
  };
  for (const Case& c : cases) {
    const std::string text =
        "<SimBase.Document><FlightPlan.FlightPlan>\n" + c.waypoints + "</FlightPlan.FlightPlan></SimBase.Document>";
    const auto loaded = flightplan::ParsePln(text, c.database);
    if (c.lat == 0) {
      ASSERT_FALSE(loaded) << c.what;
      EXPECT_NE(loaded.problem().Text().find(c.reason), std::string::npos) << c.what << ": " << loaded.problem().Text();
      continue;
    }
    ASSERT_TRUE(loaded) << c.what << ": " << loaded.problem().Text();
    const flightplan::Waypoint& last = loaded->waypoints.back();
    EXPECT_EQ(last.icaoKey, c.key) << c.what;
    // When a key is expected, the type is compared with itself, so only rows kept as user points
    // check the type.
    EXPECT_EQ(last.type, c.key.empty() ? WaypointType::User : WaypointType(int(last.type))) << c.what;
    EXPECT_NEAR(last.position.latDeg, c.lat, 1e-9) << c.what;
    EXPECT_EQ(loaded->notFound, c.reason.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reason})
        << c.what;
  }
}

// Decodes one-, two- and three-byte UTF-8 sequences into code units and writes each unit's two
// bytes after the matching byte-order mark. The degree sign C2 B0 gives 0x02 then (0x02 << 6) |
// 0x30 = 0xB0, written B0 00 little-endian.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t code = c;
    size_t length = 1;
    if (c >= 0xE0) {
      code = c & 0x0F, length = 3;
    } else if (c >= 0xC0) {
      code = c & 0x1F, length = 2;
    }
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    const char hi = char(code >> 8), lo = char(code & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// The shapes route planners and the simulators themselves write.
TEST(PlnFile, PlannerVariantsLoadAndRoundTrip) {
  const std::string degree = "\xC2\xB0";
  const std::string msfs =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<SimBase.Document Type=\"AceXML\" version=\"1,1\">\r\n"
      "  <Descr>AceXML Document</Descr>\r\n"
      "  <FlightPlan.FlightPlan>\r\n"
      "    <ATCWaypoint id=\"KSEA\">\r\n"
      "      <ICAO><ICAOIdent>KSEA</ICAOIdent></ICAO>\r\n"
      "      <WorldPosition>N47" +
      degree + " 26' 56.40\",W122" + degree +
      " 18' 33.48\",+000433.00</WorldPosition>\r\n"
      "      <ATCWaypointType>Airport</ATCWaypointType>\r\n"
      "      <RunwayNumberFP>16</RunwayNumberFP><RunwayDesignatorFP>LEFT</RunwayDesignatorFP>\r\n"
      "    </ATCWaypoint>\r\n"
      "    <Title>KSEA to KPDX</Title>\r\n"
      "    <ATCWaypoint id=\"SEA\"><ATCWaypointType>vor</ATCWaypointType>"
      "<WorldPosition>N47" +
      degree + " 26' 07.44\",W122" + degree +
      " 18' 36.00\",+002000.00</WorldPosition>"
      "<ICAO><ICAORegion>K1</ICAORegion><ICAOIdent>SEA</ICAOIdent></ICAO></ATCWaypoint>\r\n"
      "    <ATCWaypoint id=\"DONDO\"><ATCAirway>V23</ATCAirway><ATCWaypointType>INTERSECTION</ATCWaypointType>"
      "<WorldPosition>N47" +
      degree + " 21' 50.40\",W122" + degree +
      " 18' 32.40\",+005000.00</WorldPosition></ATCWaypoint>\r\n"
      "    <ATCWaypoint id=\"TOC\"><ATCWaypointType>User</ATCWaypointType>"
      "<WorldPosition>N47" +
      degree + " 06' 00.00\",W122" + degree +
      " 36' 00.00\",+033000.00</WorldPosition></ATCWaypoint>\r\n"
      "    <ATCWaypoint id=\"LAC\"><ATCWaypointType>Ndb</ATCWaypointType><ATCAirway>V165</ATCAirway>"
      "<WorldPosition>N47" +
      degree + " 00' 28.80\",W122" + degree +
      " 33' 23.04\",+010000.00</WorldPosition>"
      "<ICAO><ICAOIdent>LAC</ICAOIdent><ICAORegion>K1</ICAORegion></ICAO></ATCWaypoint>\r\n"
      "    <ATCWaypoint id=\"KPDX\"><ATCWaypointType>Airport</ATCWaypointType></ATCWaypoint>\r\n"
      "    <CruisingAlt>33000</CruisingAlt><FPType>IFR</FPType>\r\n"
      "  </FlightPlan.FlightPlan>\r\n"
      "</SimBase.Document>\r\n";
  const std::vector<Row> expected = {{"KSEA", "A      KSEA", WaypointType::Airport, ""},
                                     {"SEA", "VK1    SEA", WaypointType::Vor, ""},
                                     {"DONDO", "WK1    DONDO", WaypointType::Intersection, "V23"},
                                     {"TOC", "", WaypointType::User, ""},
                                     {"LAC", "NK1    LAC", WaypointType::Ndb, "V165"},
                                     {"KPDX", "A      KPDX", WaypointType::Airport, ""}};
  struct Variant {
    const char* what;
    std::string text;
  } variants[] = {
      {"UTF-8 with a mark, version 1,1, any order, any case", msfs},
      {"UTF-16 little-endian", Utf16(msfs.substr(3), false)},
      {"UTF-16 big-endian", Utf16(msfs.substr(3), true)},
  };
  for (const Variant& v : variants) {
    const auto loaded = flightplan::ParsePln(v.text, Fixture());
    ASSERT_TRUE(loaded) << v.what << ": " << loaded.problem().Text();
    flightplan::FlightPlan plan = FixedVariationPlan();
    plan.Replace(loaded->waypoints);
    plan.SetTitle(loaded->title);
    EXPECT_EQ(Rows(plan), expected) << v.what;
    // gtest evaluates the streamed message only on failure, so notFound[0] is read only when the
    // list is not empty.
    EXPECT_TRUE(loaded->notFound.empty()) << v.what << ": " << loaded->notFound[0];
    EXPECT_EQ(loaded->title, "KSEA to KPDX") << v.what;
    EXPECT_NEAR(common::MetresToFeet(loaded->cruisingAltitudeM), 33000, 1e-6) << v.what;

    // Saved and read again: the same waypoints, kinds, regions, airways,
    // heights, and positions to the format's hundredth of a second.
    const auto again = flightplan::ParsePln(flightplan::WritePln(plan), Fixture());
    ASSERT_TRUE(again) << again.problem().Text();
    ASSERT_EQ(again->waypoints.size(), loaded->waypoints.size());
    for (size_t i = 0; i < again->waypoints.size(); ++i) {
      const auto& a = loaded->waypoints[i];
      const auto& b = again->waypoints[i];
      EXPECT_EQ((Row{b.ident, b.icaoKey, b.type, b.airway}), (Row{a.ident, a.icaoKey, a.type, a.airway})) << i;
      EXPECT_NEAR(b.position.latDeg, a.position.latDeg, 0.01 / 3600) << a.ident;
      EXPECT_NEAR(b.position.lonDeg, a.position.lonDeg, 0.01 / 3600) << a.ident;
      EXPECT_NEAR(b.altitudeM, a.altitudeM, 0.01) << a.ident;
    }
    EXPECT_TRUE(again->notFound.empty());
  }
}

TEST(PlnFile, MalformedFilesAreRefusedAndThePlanIsKept) {
  const std::string head = "<SimBase.Document><FlightPlan.FlightPlan>";
  const std::string tail = "</FlightPlan.FlightPlan></SimBase.Document>";
  const std::string ok = "<ATCWaypoint id=\"KSEA\"><ATCWaypointType>Airport</ATCWaypointType></ATCWaypoint>";
  std::string deep;
  // 200 nested elements go past the parser's depth limit, and the text has no closing tags.
  for (int i = 0; i < 200; ++i) deep += "<a>";
  struct Case {
    std::string text, reason;
  } cases[] = {
      {"", "no root element"},
      {"this is not xml", "no root element"},
      {"\x89PNG\r\n\x1a\n\x00\x00", "no root element"},
      {head + ok, "is not closed"},  // truncated
      {head + ok + "</FlightPlan.FlightPlan></Other>", "closes"},
      {"<SimBase.Document></SimBase.Document>", "no <FlightPlan.FlightPlan>"},
      {head + tail, "no <ATCWaypoint>"},
      {head + "<ATCWaypoint id=\"X\"><ATCWaypointType>Rocket</ATCWaypointType></ATCWaypoint>" + tail, "Rocket"},
      {head + "<ATCWaypoint><ATCWaypointType>VOR</ATCWaypointType></ATCWaypoint>" + tail, "no ident"},
      {head +
           "<ATCWaypoint id=\"X\"><ATCWaypointType>User</ATCWaypointType><WorldPosition>N99,W1</WorldPosition>"
           "</ATCWaypoint>" +
           tail,
       "not a position"},
      {head + "<ATCWaypoint id=\"NOPE\"><ATCWaypointType>Intersection</ATCWaypointType></ATCWaypoint>" + tail,
       "no <WorldPosition>"},
      {head + "<CruisingAlt>FL350</CruisingAlt>" + ok + tail, "CruisingAlt"},
      {head + "<CruisingAlt>1e308</CruisingAlt>" + ok + tail, "CruisingAlt"},
      {head + deep, "nested too deeply"},
      {"<a b=c></a>", "not quoted"},
      {"<SimBase.Document>\n<FlightPlan.FlightPlan>\n" + ok +
           "\n<ATCWaypoint id=\"X\">\n<ATCWaypointType>Rocket"
           "</ATCWaypointType></ATCWaypoint>" +
           tail,
       "line 5: <ATCWaypoint> 2 (X): unknown <ATCWaypointType> 'Rocket'"},
      {"<SimBase.Document>\n\n<FlightPlan.FlightPlan>\n<CruisingAlt>high</CruisingAlt>" + ok + tail,
       "line 4: <CruisingAlt> 'high'"},
      {"\n<Other>\n</Other>", "line 2: <Other> holds no <FlightPlan.FlightPlan>"},
      {std::string("\xFF\xFE<\0a\0>\0\n\0\0\xDC", 12), "line 2: not valid UTF-16"},  // a lone low surrogate
  };
  common::testing::TempFolder folder;
  for (const Case& c : cases) {
    const auto path = folder.Path() / "bad.pln";
    std::ofstream(path, std::ios::binary) << c.text;
    flightplan::FlightPlan plan;
    // The plan holds one user waypoint before every load, so any change made by a failed load
    // would show.
    plan.Replace({{"KEEP", "", WaypointType::User, {1, 2}, 0, ""}});
    const auto loaded = flightplan::LoadPlnFile(path.string(), Fixture(), plan);
    ASSERT_FALSE(loaded) << c.reason;
    const std::string message = loaded.problem().Text();
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("the current flight plan is kept"), std::string::npos) << message;
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.waypoints()[0].ident, "KEEP");
  }
  flightplan::FlightPlan plan;
  const auto missing = flightplan::LoadPlnFile((folder.Path() / "missing.pln").string(), Fixture(), plan);
  ASSERT_FALSE(missing);
  // The message is the path, the system's error text, then the note that the plan is kept.
  EXPECT_EQ(missing.problem().Text(),
            (folder.Path() / "missing.pln").string() + ": No such file or directory; the current flight plan is kept");
}

TEST(PlnFile, NamesStandForFilesInTheFlightsAndExportFolders) {
  common::testing::TempFolder root;
  const auto flights = root.Path() / "Flights", exported = root.Path() / "Exported";
  std::filesystem::create_directories(flights);
  std::filesystem::create_directories(exported);
  std::ofstream(flights / "Both.pln") << "x";
  std::ofstream(exported / "Both.pln") << "x";
  std::ofstream(exported / "KSTRN-KSEA to KPDX.pln") << "x";
  std::ofstream(root.Path() / "here.pln") << "x";
  const std::vector<std::string> folders = {flights.string(), exported.string()};
  struct Case {
    std::string name;
    std::string found;  // empty: none
  } cases[] = {
      {"Both", (flights / "Both.pln").string()},
      {"Both.pln", (flights / "Both.pln").string()},
      {"KSTRN-KSEA to KPDX", (exported / "KSTRN-KSEA to KPDX.pln").string()},
      {(root.Path() / "here.pln").string(), (root.Path() / "here.pln").string()},
      {"Missing", ""},
      {(root.Path() / "Flights/../none.pln").string(), ""},
  };
  for (const Case& c : cases) {
    std::string looked;
    const auto found = flightplan::ResolvePlnPath(c.name, folders, looked);
    EXPECT_EQ(found.value_or(""), c.found) << c.name;
    if (!found) {
      EXPECT_NE(looked.find(c.name), std::string::npos) << looked;
      // A bare name is looked for in both folders, a path only where it points.
      EXPECT_EQ(looked.find(exported.string()) != std::string::npos, c.name.find('/') == std::string::npos) << looked;
    }
  }
  struct Save {
    std::string name, path;
  } saves[] = {
      {"route", (flights / "route.pln").string()},
      {"Route.PLN", (flights / "Route.PLN").string()},
      {"sub/route", "sub/route"},
      {"/tmp/route.pln", "/tmp/route.pln"},
  };
  // SavePlnPath puts a bare name in the flights folder and adds .pln unless the name already ends
  // in it in any case; a name with a slash comes back unchanged.
  for (const Save& c : saves) EXPECT_EQ(flightplan::SavePlnPath(c.name, flights.string()), c.path) << c.name;
}

}  // namespace
