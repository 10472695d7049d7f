/*
 * Tests the navigation data reader, which parses airport, navaid and fix files in several layout
 * versions, plain or gzip-compressed, into a NavDatabase. That database is then queried by exact
 * ident, by following ident and by ICAO key. Bundled loads the shipped data once, and later tests
 * compare against it; other tests build small texts inline for LoadNavDataTexts, or write them to
 * a temporary folder for LoadNavDataFolder and ReadDataFile. Rows that cannot be read go to a
 * Diagnostics object as messages starting with file name and line, and loading continues with the
 * rows after them.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "sim/navdata/datafile.h"
#include "sim/navdata/navdataloader.h"
#include "sim/tests/testpaths.h"

namespace {

using common::testing::ReadFileBytes;
using common::testing::WriteFileBytes;

using navdata::FacilityKind;
using navdata::KindBit;

// Loaded on first call and kept for the process; the EXPECTs inside fire in whichever test
// triggers the load.
const navdata::NavDatabase& Bundled() {
  static navdata::NavDatabase database;
  static bool loaded = [] {
    navdata::Diagnostics diagnostics;
    const auto summary = navdata::LoadNavDataFolder(sim::testing::BundledNavData().string(), database, diagnostics);
    EXPECT_TRUE(summary) << summary.problem().Text();
    EXPECT_EQ(diagnostics.reportedCount(), 0u) << (diagnostics.messages().empty() ? "" : diagnostics.messages()[0]);
    return bool(summary);
  }();
  (void)loaded;
  return database;
}

// Creates missing parent folders first, so nested paths like Airports/apt.dat.gz can be written;
// the ASSERT returns from this function only, not from the calling test.
void WriteGzip(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  gzFile file = gzopen(path.string().c_str(), "wb");
  ASSERT_NE(file, nullptr);
  gzwrite(file, text.data(), unsigned(text.size()));
  gzclose(file);
}

TEST(NavDatabase, BundledAirportHasRunwaysLandingAidsAndFrequencies) {
  const navdata::Airport* ksea = Bundled().FindAirport("KSEA");
  ASSERT_NE(ksea, nullptr);
  EXPECT_EQ(ksea->name, "Seattle Tacoma Intl");
  EXPECT_DOUBLE_EQ(ksea->elevationFt, 433);
  EXPECT_DOUBLE_EQ(ksea->position.latDeg, 47.449);
  EXPECT_EQ(ksea->region.view(), "K1");
  // The bundled data holds three KSEA runways, one more than the GPS fixture database.
  ASSERT_EQ(ksea->runways.size(), 3u);
  const navdata::Runway& r16L = ksea->runways[0];
  EXPECT_EQ(r16L.Designation(), "16L-34R");
  EXPECT_NEAR(r16L.headingTrueDeg, 180.0, 1e-9);
  EXPECT_NEAR(r16L.lengthM, 0.0326 * 60 * 1852.176, 0.5);
  EXPECT_DOUBLE_EQ(r16L.widthM, 45.72);
  EXPECT_EQ(r16L.ends[0].landingAid.name, "ILS 16L");
  EXPECT_EQ(r16L.ends[0].landingAid.ident, "ISNQ");
  EXPECT_EQ(r16L.ends[0].landingAid.frequencyHz, 110300000u);
  EXPECT_EQ(r16L.ends[1].landingAid.name, "ILS 34R");
  ASSERT_EQ(ksea->frequencies.size(), 6u);
  // The first frequency row carries row code 50 and reads as 118.000 MHz, kept in Hz.
  EXPECT_EQ(ksea->frequencies[0].rowCode, 50);
  EXPECT_EQ(ksea->frequencies[0].frequencyHz, 118000000u);

  // The 2/7 rule of ten-kHz rows, kHz rows, a localizer without glideslope,
  // a helipad with one end.
  EXPECT_EQ(Bundled().FindAirport("S43")->frequencies[0].frequencyHz, 122725000u);
  EXPECT_EQ(Bundled().FindAirport("KGEG")->frequencies[0].frequencyHz, 124325000u);
  EXPECT_EQ(Bundled().FindAirport("KRNT")->runways[0].ends[1].landingAid.name, "LOC 34");
  const navdata::Airport* heliport = Bundled().FindAirport("WA52");
  ASSERT_NE(heliport, nullptr);
  ASSERT_EQ(heliport->runways.size(), 1u);
  const navdata::Runway& pad = heliport->runways[0];
  // A helipad has a single end, so its designation has no second half.
  EXPECT_EQ(pad.Designation(), "H1");
  EXPECT_EQ(pad.endCount, 1);
}

TEST(NavDatabase, FindsIdentsAcrossKindsAndRegions) {
  const auto& db = Bundled();
  struct Case {
    const char* ident;
    uint8_t kinds;
    std::vector<std::string> keys;
  } cases[] = {
      {"SEA", navdata::AllFacilityKinds, {"VK1    SEA"}},
      {"KSEA", navdata::AllFacilityKinds, {"A      KSEA"}},
      {"ONP", KindBit(FacilityKind::Vor), {"VCY    ONP", "VK1    ONP"}},
      {"BTG", navdata::FacilityKindsFromLetters("VNW"), {"VK1    BTG", "WK1    BTG"}},
      {"BTG", KindBit(FacilityKind::Fix), {"WK1    BTG"}},
      {"KSEA", navdata::FacilityKindsFromLetters("VNW"), {}},
      {"RNT", navdata::FacilityKindsFromLetters("N"), {"NK1    RNT"}},
      {"ZZZZ", navdata::AllFacilityKinds, {}},
  };
  // FindIdent returns every facility with exactly that ident among the given kinds, turned into
  // keys in key order. KSEA is an airport, so it vanishes when only V, N and W are allowed.
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    for (const auto& ref : db.FindIdent(c.ident, c.kinds)) keys.push_back(db.IcaoKey(ref));
    EXPECT_EQ(keys, c.keys) << c.ident;
  }
}

TEST(NavDatabase, FindsTheFollowingIdentAndResolvesKeys) {
  const auto& db = Bundled();
  // Wraps FindFollowing so that no result reads as "none".
  auto following = [&](const char* text, const char* letters) {
    auto ref = db.FindFollowing(text, navdata::FacilityKindsFromLetters(letters));
    return ref ? db.IcaoKey(*ref) : std::string("none");
  };
  // A prefix leads to the first ident at or after it: KSE finds KSEA.
  EXPECT_EQ(following("KSE", "A"), "A      KSEA");
  EXPECT_EQ(following("SE", "VNW"), "VK1    SEA");
  EXPECT_EQ(following("SEA", "VNW"), "WK1    SUMMA");  // strictly after
  EXPECT_EQ(following("BT", "W"), "WK1    BTG");
  // Nothing follows ZZZ.
  EXPECT_EQ(following("ZZZ", "VNW"), "none");

  // Key lookup ignores the region in an airport key and matches a blank navaid region to the first
  // match in key order (VCY before VK1). It ignores trailing spaces and rejects unknown regions,
  // wrong type letters, missing idents and lower case.
  struct KeyCase {
    const char* key;
    const char* expected;
  } keys[] = {
      {"A      KSEA", "A      KSEA"},
      {"AK1    KSEA", "A      KSEA"},
      {"VK1    ONP", "VK1    ONP"},
      {"VCY    ONP", "VCY    ONP"},
      {"V      ONP", "VCY    ONP"},
      {"VK1    ONP  ", "VK1    ONP"},
      {"VK7    ONP", "none"},
      {"NK1    SEA", "none"},
      {"A      ", "none"},
      {"", "none"},
      {"XK1    SEA", "none"},
      {"wk1    btg", "none"},
  };
  for (const KeyCase& c : keys) {
    auto ref = db.FindByIcaoKey(c.key);
    EXPECT_EQ(ref ? db.IcaoKey(*ref) : std::string("none"), c.expected) << '"' << c.key << '"';
  }
}

TEST(NavDatabase, ReadsTheOldLayoutsWithCrlfAndLatin1Names) {
  navdata::NavDatabase db;
  navdata::Diagnostics diagnostics;
  // navdata810 holds files in the older layouts with CR LF line ends.
  const auto summary = navdata::LoadNavDataFolder(sim::testing::TestData("navdata810").string(), db, diagnostics);
  ASSERT_TRUE(summary) << summary.problem().Text();
  EXPECT_EQ(diagnostics.reportedCount(), 0u) << diagnostics.messages()[0];
  EXPECT_EQ(summary->Describe(), "1 airports, 4 navaids, 2 fixes from 3 file(s)");
  auto sea = db.FindByIcaoKey("V      SEA");
  ASSERT_TRUE(sea);
  EXPECT_EQ(db.navaids()[sea->index].frequencyHz, 116800000u);
  EXPECT_EQ(db.navaids()[sea->index].name, "SEATTLE VORTAC");  // no CR left
  EXPECT_EQ(db.RegionOf(*sea).view(), "KS");                   // the data has none: the nearest airport's
  // The name keeps its byte above 127 unchanged; the literal is split because a hex escape would
  // otherwise continue through letters such as C.
  EXPECT_EQ(db.navaids()[db.FindByIcaoKey("V      PDX")->index].name,
            "PORTLAND \xc9"
            "COLE VOR");
  // NDB frequencies are in kHz: 362 → 362000 Hz.
  EXPECT_EQ(db.navaids()[db.FindByIcaoKey("N      BF")->index].frequencyHz, 362000u);
  EXPECT_EQ(db.FindAirport("KSEA")->runways[0].ends[0].landingAid.name, "ILS 16L");
  EXPECT_EQ(db.FindAirport("KSEA")->frequencies[0].name, "SEATTLE TWR");
  EXPECT_TRUE(db.FindByIcaoKey("W      DONDO"));
}

TEST(NavDatabase, HeadersAsFilesInTheWildHaveThem) {
  // The same VOR in two layouts: 810 has no region column, while 1100 carries ENRT and K1 before
  // the name. In both, 11680 is 116.80 MHz in ten-kHz units.
  const std::string vor810 = "3 47.4354 -122.3096 354 11680 130 19.0 SEA SEATTLE VORTAC\r\n";
  const std::string vor1100 = "3 47.4354 -122.3096 354 11680 130 19.000 SEA ENRT K1 SEATTLE VORTAC\r\n";
  struct Case {
    const char* what;
    std::string text;
    int version;
    size_t navaids;
    std::string region;        // of SEA when read
    std::string firstProblem;  // prefix of the first message, empty for none
  } cases[] = {
      {"blank CR LF line, then 810, no I", "\r\n810 Version - data cycle\r\n" + vor810 + "99\r\n", 810, 1, "  ", ""},
      {"I line, then 1100", "I\n1100 Version\n" + vor1100 + "99\n", 1100, 1, "K1", ""},
      {"version before a late I", "810 Version\r\nA\r\n\r\n" + vor810, 810, 1, "  ", ""},
      {"blank lines around I and 1200", "\n\nI\n\n1200 Version\n" + vor1100 + "99\n", 1200, 1, "K1", ""},
      {"no version: newest layout", vor1100 + "99\n", 0, 1, "K1", "nav.dat:1: no format version line"},
      {"not nav data", "<html>\n<body>3 47 -122</body>\n</html>\n", 0, 0, "", "nav.dat:1: not a navigation data file"},
      {"header only", "I\n810 Version\n99\n", 810, 0, "", ""},
  };
  // Each case is read twice: once by DataRows alone to check the detected version, then by a full
  // load to check rows, region and messages.
  for (const Case& c : cases) {
    navdata::Diagnostics headerOnly;
    // The row callback ignores rows, so only the header handling is under test.
    navdata::DataRows rows("nav.dat", headerOnly, [](std::string_view, size_t, int) {});
    rows.Feed(c.text);
    EXPECT_EQ(rows.version(), c.version) << c.what;
    navdata::NavDatabase db;
    navdata::Diagnostics diagnostics;
    // Only nav text is given, so there are no airports to lend a region, and an 810 row keeps a
    // region of two spaces.
    navdata::LoadNavDataTexts("", c.text, "", db, diagnostics);
    EXPECT_EQ(db.navaids().size(), c.navaids) << c.what;
    if (c.navaids > 0) {
      EXPECT_EQ(db.navaids()[0].name, "SEATTLE VORTAC") << c.what;
      EXPECT_EQ(db.navaids()[0].region.view(), c.region) << c.what;
      EXPECT_EQ(db.navaids()[0].frequencyHz, 116800000u) << c.what;
    }
    if (c.firstProblem.empty()) {
      EXPECT_EQ(diagnostics.reportedCount(), 0u) << c.what << ": " << diagnostics.messages()[0];
    } else {
      ASSERT_EQ(diagnostics.reportedCount(), 1u) << c.what;
      // rfind from position 0 checks only whether the message starts with the expected prefix.
      EXPECT_EQ(diagnostics.messages()[0].rfind(c.firstProblem, 0), 0u) << diagnostics.messages()[0];
    }
  }
}

// FlightGear's nav.dat: a blank CR LF line, the 810 version line, and the
// rows that serve runways in the 810 columns (airport, runway, name).
TEST(NavDatabase, OldLayoutRunwayRowsAttachToTheirRunwayEnds) {
  // One airport in the 1000 layout with two runways, 16L-34R and 16C-34C; the landing-aid rows
  // must find them by airport and end name.
  const std::string apt =
      "I\n1000 Version\n1 433 1 0 KSEA Seattle Tacoma Intl\n"
      "100 45.72 2 0 0.25 1 2 1 16L 47.46380 -122.30800 0 0 3 8 1 0 34R 47.43120 -122.30800 0 0 3 5 1 0\n"
      "100 45.72 2 0 0.25 1 2 1 16C 47.46380 -122.31100 0 0 3 8 1 0 34C 47.43800 -122.31100 0 0 3 5 1 0\n99\n";
  // Each row names its airport and runway end after the ident. The GS row's 300180.343 must yield
  // a 3.00° slope and the 180.343 course, and the KPDX rows refer to an airport that is absent
  // here.
  const std::string nav =
      "\r\n810 Version - DAFIF data cycle 2009.12\r\n"
      "4  47.42889 -122.30806    338 11030  18  180.343 ISNQ KSEA 16L ILS-cat-I\r\n"
      "6  47.45917 -122.30950    372 11030  10  300180.343 ISNQ KSEA 16L GS\r\n"
      "7  47.57000 -122.30800      0     0   0  180.343 ---- KSEA 16L OM\r\n"
      "8  47.48000 -122.30800      0     0   0  180.343 ---- KSEA 16L MM\r\n"
      "12 47.45917 -122.30950    372 11030  18    0.000 ISNQ KSEA 16L DME-ILS\r\n"
      "12 47.43540 -122.31000    354 11680 130    0.000 SEA SEATTLE VORTAC DME\r\n"
      "5  47.44000 -122.31100    350 11170  18  180.000 ISZI KSEA 16C LOC\r\n"
      "4  47.46700 -122.30800    338 11030  18    0.343 ISEA KSEA 34R ILS-cat-I\r\n"
      "4  45.58000 -122.60000     30 11050  18  280.000 IPDX KPDX 10R ILS-cat-I\r\n"
      "6  45.58000 -122.60000     30 11050  10  300280.000 IPDX KPDX 10R GS\r\n"
      "99\r\n";
  // Fixes in the 600 layout: latitude, longitude and ident, with no region column.
  const std::string fix =
      "I\r\n600 Version - DAFIF\r\n 47.364000 -122.309000 DONDO\r\n 47.330700 -122.308900 BUCKK\r\n99\r\n";
  navdata::NavDatabase db;
  navdata::Diagnostics diagnostics;
  const auto summary = navdata::LoadNavDataTexts(apt, nav, fix, db, diagnostics);
  // Texts given directly count as 0 files.
  EXPECT_EQ(summary.Describe(), "1 airports, 4 navaids, 2 fixes from 0 file(s)");
  // Only the KPDX localizer has no runway to go to.
  ASSERT_EQ(diagnostics.reportedCount(), 1u) << diagnostics.messages()[0];
  // The message starts with the count of localizers left without a runway.
  EXPECT_EQ(diagnostics.messages()[0].rfind("1 localizer(s)", 0), 0u) << diagnostics.messages()[0];

  const navdata::Airport* ksea = db.FindAirport("KSEA");
  ASSERT_NE(ksea, nullptr);
  using Marker = navdata::RunwayAidRow::Kind;
  // Expected state of each runway end: 16L gathers its LOC, GS, DME and both markers; 34R has a
  // localizer only; and 16C comes from a LOC row, so it is named LOC.
  struct End {
    size_t runway, end;
    const char* name;
    const char* ident;
    uint32_t frequencyHz;
    double courseTrueDeg;
    float glideslopeDeg;
    bool dme;
    uint8_t markers;
  } ends[] = {
      {0, 0, "ILS 16L", "ISNQ", 110300000u, 180.343, 3.0f, true,
       uint8_t(Marker::OuterMarker) | uint8_t(Marker::MiddleMarker)},
      {0, 1, "ILS 34R", "ISEA", 110300000u, 0.343, 0.0f, false, 0},
      {1, 0, "LOC 16C", "ISZI", 111700000u, 180.0, 0.0f, false, 0},
  };
  for (const End& e : ends) {
    const navdata::LandingAid& aid = ksea->runways[e.runway].ends[e.end].landingAid;
    ASSERT_TRUE(aid.present) << e.name;
    EXPECT_EQ(aid.name, e.name);
    EXPECT_EQ(aid.ident, e.ident) << e.name;
    EXPECT_EQ(aid.frequencyHz, e.frequencyHz) << e.name;
    EXPECT_NEAR(aid.courseTrueDeg, e.courseTrueDeg, 1e-4) << e.name;
    EXPECT_FLOAT_EQ(aid.glideslopeAngleDeg, e.glideslopeDeg) << e.name;
    EXPECT_EQ(aid.dme, e.dme) << e.name;
    EXPECT_EQ(aid.markers, e.markers) << e.name;
  }
  // No row names 34C, so that end has no landing aid.
  EXPECT_FALSE(ksea->runways[1].ends[1].landingAid.present);
  // The fixes of the 600 layout carry no region; a blank region in a key matches them.
  auto dondo = db.FindByIcaoKey("W      DONDO");
  ASSERT_TRUE(dondo);
  // The key gets region KS from the nearest ICAO airport, KSEA.
  EXPECT_EQ(db.IcaoKey(*dondo), "WKS    DONDO");
  EXPECT_NEAR(db.PositionOf(*dondo).latDeg, 47.364, 1e-9);
}

// Three VORs called BIG in data without regions: each key must still name
// one of them, so each takes the region of its nearest ICAO airport.
TEST(NavDatabase, FacilitiesWithoutARegionTakeTheNearestAirports) {
  // S43 lies nearest to the BIGGIN VOR but has no ICAO ident, so it must be passed over in favour
  // of EGLL.
  const std::string apt =
      "I\n1000 Version\n"
      "1 83 0 0 EGLL London Heathrow\n1302 datum_lat 51.4706\n1302 datum_lon -0.4619\n"
      "1 392 0 0 LFPG Paris Charles De Gaulle\n1302 datum_lat 49.0097\n1302 datum_lon 2.5478\n"
      "1 1274 0 0 PABI Allen Army Airfield\n1302 datum_lat 63.9945\n1302 datum_lon -145.7216\n"
      "1 100 0 0 S43 Harvey Field\n1302 datum_lat 51.34\n1302 datum_lon 0.04\n"  // no ICAO ident
      "1 100 0 0 NZCH Christchurch\n1302 datum_lat -43.48\n1302 datum_lon 172.53\n"
      "99\n";
  const std::string nav =
      "\r\n810 Version\r\n"
      "3 64.00438889 -145.71716667 1230 11490 130 23.0 BIG BIG DELTA VORTAC\r\n"
      "3 51.33087500 000.03481100 590 11510 125 -3.0 BIG BIGGIN VOR-DME\r\n"
      "3 50.13513900 001.85469400 223 10845 60 -3.0 BIG ABBEVILLE AS BIG\r\n"
      "3 -10.0 -150.0 0 11500 130 0.0 FAR FAR FROM ANY AIRPORT\r\n"
      "3 -43.50 179.90 0 11500 130 0.0 DAT ACROSS THE DATE LINE\r\n"
      "99\r\n";
  // A fix row in the 1100 layout that carries its own region, K9.
  const std::string fix = "I\n1100 Version\n51.30 0.50 KEEPS ENRT K9 0\n99\n";
  navdata::NavDatabase db;
  navdata::Diagnostics diagnostics;
  navdata::LoadNavDataTexts(apt, nav, fix, db, diagnostics);
  std::vector<std::string> keys;
  for (const auto& ref : db.FindIdent("BIG", KindBit(FacilityKind::Vor))) keys.push_back(db.IcaoKey(ref));
  // Keys come back sorted by region: EG, LF, PA.
  EXPECT_EQ(keys, (std::vector<std::string>{"VEG    BIG", "VLF    BIG", "VPA    BIG"}));
  struct Case {
    const char* key;
    const char* name;
  } cases[] = {
      {"VEG    BIG", "BIGGIN VOR-DME"},       {"VPA    BIG", "BIG DELTA VORTAC"},
      {"VLF    BIG", "ABBEVILLE AS BIG"},     {"V      FAR", "FAR FROM ANY AIRPORT"},
      {"VNZ    DAT", "ACROSS THE DATE LINE"},
  };
  for (const Case& c : cases) {
    const auto ref = db.FindByIcaoKey(c.key);
    ASSERT_TRUE(ref) << c.key;
    EXPECT_EQ(db.NameOf(*ref), c.name) << c.key;
  }
  // FAR is expected to get no region even though NZCH is the nearest airport; its blank region
  // still lets "V      FAR" find it.
  EXPECT_TRUE(db.RegionOf(*db.FindByIcaoKey("V      FAR")).blank());
  EXPECT_EQ(db.IcaoKey(*db.FindByIcaoKey("W      KEEPS")), "WK9    KEEPS");  // the data's own region stays
}

TEST(NavDatabase, HostileRowsAreReportedWithTheirLineAndSkipped) {
  // Each bad row sits between good ones; every good row must survive.
  std::string nav =
      "I\n1100 test\n"
      "3 47.0 -122.0 0 11680 130 19.0 GOOD1 ENRT K1 FIRST\n"
      "3 1e400 -122.0 0 11680 130 19.0 HUGE ENRT K1 X\n"      // 4: out of range
      "3 47.0 -122.0 0 11680\n"                               // 5: missing columns
      "3 nan -122.0 0 11680 130 19.0 NAN ENRT K1 X\n"         // 6: not finite
      "3 95.0 -122.0 0 11680 130 19.0 LAT ENRT K1 X\n"        // 7: latitude
      "3 47.0 -122.0 0 99999999999 130 19.0 FRQ ENRT K1 X\n"  // 8: frequency
      "3 47.0 -122.0 0 11680 130 19.0 TOOLONGID ENRT K1 X\n"  // 9: ident
      "\xff\xfe@garbage\n"                                    // 10: not a code, NUL at @
      "77 47.0 -122.0\n"                                      // 11: unknown, once
      "77 47.0 -122.0\n"                                      // 12: (silent)
      "4 47.0 -122.0 0 11030 18 180 ILOC KXXX K1\n"           // 13: no runway
      "2 47.1 -122.1 0 362 25 0.0 GOOD2 ENRT K1 NDB \xe9\xe8 NAME\r\n"
      "3 47.2 -122.2 0 11680 130 19.0 GOOD3 ENRT K1 LAST";  // no 99, no newline
  // Puts a NUL byte at @ after the string is built, because a NUL inside the literal would end it
  // when it becomes a std::string.
  nav[nav.find('@')] = '\0';
  navdata::NavDatabase db;
  navdata::Diagnostics diagnostics;
  navdata::LoadNavDataTexts("", nav, "", db, diagnostics);
  // Only GOOD1, GOOD2 and GOOD3 survive, including the last line with neither 99 nor a newline.
  ASSERT_EQ(db.navaids().size(), 3u);
  // Bytes above 127 in a name are kept as they are, and the trailing CR is stripped.
  EXPECT_EQ(db.navaids()[1].name, "NDB \xe9\xe8 NAME");
  const std::vector<std::string> expectedLines = {
      "nav.dat:4:", "nav.dat:5:",  "nav.dat:6:",  "nav.dat:7:", "nav.dat:8:",
      "nav.dat:9:", "nav.dat:10:", "nav.dat:11:", "nav.dat:13:"};
  ASSERT_EQ(diagnostics.messages().size(), expectedLines.size());
  for (size_t i = 0; i < expectedLines.size(); ++i) {
    EXPECT_EQ(diagnostics.messages()[i].rfind(expectedLines[i], 0), 0u) << diagnostics.messages()[i];
  }

  const std::string apt =
      "I\n1100 test\n"
      "100 45 1 0 0.25 0 0 0 01 47 -122 0 0 0 0 0 0 19 47.1 -122 0 0 0 0 0 0\n"  // 3: outside an airport
      "1 100 0 0 GOOD Good Field\n"
      "100 45 1 0 0.25 0 0 0 01 47 -122\n"  // 5: too few fields
      "100 45 1 0 0.25 0 0 0 01 47 -122 0 0 0 0 0 0 19 47.1 -122 0 0 0 0 0 0\n"
      "54 abc TWR\n"  // 7: frequency
      "54 11990 GOOD TWR\n"
      "1302 datum_lat 123\n"                                                     // 9: datum
      "1 100 0 0 TOOLONGIDENT Bad\n"                                             // 10: ident
      "100 45 1 0 0.25 0 0 0 01 47 -122 0 0 0 0 0 0 19 47.1 -122 0 0 0 0 0 0\n"  // skipped with it
      "1 100 0 0 NOPOS No Position\n"                                            // 12: no position
      "99\n";
  navdata::NavDatabase airports;
  navdata::Diagnostics aptDiagnostics;
  navdata::LoadNavDataTexts(apt, "", "", airports, aptDiagnostics);
  // Only GOOD loads: TOOLONGIDENT is rejected together with its runway row, and NOPOS has no
  // position.
  ASSERT_EQ(airports.airports().size(), 1u);
  EXPECT_EQ(airports.airports()[0].runways.size(), 1u);
  EXPECT_EQ(airports.airports()[0].frequencies.size(), 1u);
  std::vector<std::string> lines;
  // Keeps the "apt.dat:N" prefix of each message, cut at the first ": ".
  for (const auto& m : aptDiagnostics.messages()) lines.push_back(m.substr(0, m.find(": ")));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"apt.dat:3", "apt.dat:5", "apt.dat:7", "apt.dat:9", "apt.dat:10", "apt.dat:12"}));
}

// Files are parsed while they are read, in pieces that end at line ends.
TEST(NavDatabase, FilesArriveInWholeLinesAndReadingStopsWhenAsked) {
  common::testing::TempFolder folder;
  std::string text = "I\r\n1100 Version\r\n";
  // 200 fix rows make the file far longer than the smallest piece size.
  for (int i = 0; i < 200; ++i)
    text += "47." + std::to_string(i) + " -122.5 FIX" + std::to_string(i) + " ENRT K1 0\r\n";
  text += std::string(300, 'x') + "\r\n";  // one line longer than a piece
  text += "99\r\nno newline at the end";
  WriteFileBytes(folder.Path() / "plain.dat", text);
  WriteGzip(folder.Path() / "packed.dat.gz", text);
  for (const char* name : {"plain.dat", "packed.dat.gz"}) {
    // Piece sizes shorter than a line, shorter than the file, and the reader's default
    // DataPieceBytes.
    for (size_t pieceBytes : {size_t(64), size_t(1000), navdata::DataPieceBytes}) {
      std::string joined;
      size_t pieces = 0;
      bool wholeLines = true;
      const auto read = navdata::ReadDataFile((folder.Path() / name).string(),
                                              [&](std::string_view piece) {
                                                ++pieces;
                                                joined += piece;
                                                // Every piece must end with a newline unless it
                                                // brings the text to its end, which holds the
                                                // unterminated last line.
                                                wholeLines &= piece.back() == '\n' || joined.size() == text.size();
                                                return true;
                                              },
                                              pieceBytes);
      ASSERT_TRUE(read) << read.problem().Text();
      EXPECT_EQ(joined, text) << name << " " << pieceBytes;
      EXPECT_TRUE(wholeLines) << name << " " << pieceBytes;
      // The unfinished last line comes on its own after the rest.
      EXPECT_EQ(pieces > 2, pieceBytes < text.size()) << name << " " << pieceBytes;
      // A whole file reports no damage.
      EXPECT_FALSE(read->damage) << read->damage->Text();

      size_t taken = 0;
      // The callback returns false on its second piece, which must stop reading, so at most two
      // pieces are taken.
      ASSERT_TRUE(navdata::ReadDataFile((folder.Path() / name).string(), [&](std::string_view) { return ++taken < 2; },
                                        pieceBytes));
      EXPECT_EQ(taken, std::min<size_t>(pieces, 2)) << name << " " << pieceBytes;
    }
  }
  const auto missing =
      navdata::ReadDataFile((folder.Path() / "missing.dat").string(), [](std::string_view) { return true; });
  ASSERT_FALSE(missing);
  // A missing file fails with its path and the system's error text.
  EXPECT_EQ(missing.problem().Text(), (folder.Path() / "missing.dat").string() + ": No such file or directory");
}

TEST(NavDatabase, FlightGearLayoutGzipAndDamagedFiles) {
  common::testing::TempFolder folder;
  const auto bundled = sim::testing::BundledNavData();
  // The FlightGear folder layout: apt and nav under Airports and Navaids, gzip-compressed, plus
  // extra files under NavData/fix.
  WriteGzip(folder.Path() / "Airports/apt.dat.gz", ReadFileBytes(bundled / "apt.dat"));
  WriteGzip(folder.Path() / "Navaids/nav.dat.gz", ReadFileBytes(bundled / "nav.dat"));
  // A compressed fix file cut in the middle: the rows before the cut count.
  const std::string fixes = ReadFileBytes(bundled / "fix.dat");
  WriteGzip(folder.Path() / "Navaids/fix.dat.gz", fixes);
  std::string compressed = ReadFileBytes(folder.Path() / "Navaids/fix.dat.gz");
  // Cutting the compressed stream at two thirds leaves a readable head and a damaged tail.
  WriteFileBytes(folder.Path() / "Navaids/fix.dat.gz", compressed.substr(0, compressed.size() * 2 / 3));
  WriteFileBytes(folder.Path() / "NavData/fix/extra.dat", "I\n1100\n47.5 -122.5 EXTRA ENRT K1 0\n99\n");

  navdata::NavDatabase db;
  navdata::Diagnostics diagnostics;
  const auto summary = navdata::LoadNavDataFolder(folder.Path().string(), db, diagnostics);
  ASSERT_TRUE(summary) << summary.problem().Text();
  // Four files: apt, nav, the cut fix file and the extra fix file.
  EXPECT_EQ(summary->files.size(), 4u);
  EXPECT_EQ(summary->airports, Bundled().airports().size());
  EXPECT_EQ(summary->navaids, Bundled().navaids().size());
  EXPECT_GT(db.fixes().size(), 1u);
  // More than one fix but fewer than the bundled set plus the extra one, since the cut tail is
  // lost.
  EXPECT_LT(db.fixes().size(), Bundled().fixes().size() + 1);
  EXPECT_TRUE(db.FindByIcaoKey("WK1    EXTRA"));
  bool damageReported = false;
  // The damage must be reported under the compressed file's name.
  for (const auto& m : diagnostics.messages()) damageReported |= m.find("fix.dat.gz") != std::string::npos;
  EXPECT_TRUE(damageReported);

  common::testing::TempFolder empty;
  // A folder with none of the three files fails with a message naming what was looked for.
  const auto none = navdata::LoadNavDataFolder(empty.Path().string(), db, diagnostics);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.problem().Text(), empty.Path().string() + ": no apt.dat, nav.dat or fix.dat (plain or .gz) found");
  // A path that does not exist fails as not a folder.
  const auto missing = navdata::LoadNavDataFolder((empty.Path() / "missing").string(), db, diagnostics);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.problem().Text(), (empty.Path() / "missing").string() + ": not a folder");
}

}  // namespace
