/*
 * Tests the GPS service through the same C interfaces a gauge uses, over the small fixture
 * database that GpsServiceTest loads. A name lookup gives each property id, and every read or
 * write then goes by id through the values interface, wrapped by GpsClient. Airport, VOR, NDB and
 * fix lookups are requests: writing a key starts one, and its answer appears only after the
 * fixture's frame delay (two frames unless a test passes another), so tests call Frames before
 * reading. The ICAO search is driven by writing a type filter and then entry characters, and its
 * matches are read one at a time through an index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "common/gpspropertynames.h"
#include "sim/geo/greatcircle.h"
#include "sim/gps/gpsproperties.h"
#include "sim/gps/gpsservice.h"
#include "sim/navdata/navdataloader.h"
#include "sim/tests/gpsfixture.h"
#include "sim/tests/testpaths.h"

namespace {

// Walks the static property table once. Ids must run 1, 2, 3… in table order, so an id can index
// the table as id − 1. Names must be unique, FindProperty must return that very entry, and each
// name must appear as a table cell in the README.
TEST(GpsProperties, TableIsConsistentAndDocumented) {
  std::ifstream readme(common::testing::SourcePath() / "sim/gps/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  std::set<std::string_view> names;
  for (size_t i = 0; i < gps::AllProperties().size(); ++i) {
    const gps::PropertyInfo& info = gps::AllProperties()[i];
    EXPECT_EQ(int32_t(info.id), int32_t(i + 1)) << info.name;
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_EQ(gps::FindProperty(info.name), &info);
    // The needle is "| name |", so a name only mentioned in prose does not count, and a name that
    // is a prefix of another is not satisfied by the longer name's cell.
    EXPECT_NE(text.str().find("| " + std::string(info.name) + " |"), std::string::npos)
        << info.name << " is missing from sim/gps/README.md";
  }
  // A longer name built on an existing one (FlightPlanWaypointIdent) must find nothing, so lookup
  // compares whole names, not prefixes.
  EXPECT_EQ(gps::FindProperty("FlightPlanWaypointIdentX"), nullptr);
}

// The FMC asks the service for ids by the shared list's names; every one of
// them must be served, under the id the list gives it.
TEST_F(GpsServiceTest, ServesEveryNameOfTheSharedListUnderItsId) {
  // Starts at 1 because id 0 is rejected everywhere (failed lookups write it), and stops before
  // Count, which ends the shared enum rather than naming a property.
  for (int32_t i = 1; i < int32_t(common::GpsProperty::Count); ++i) {
    const char* name = common::GpsPropertyName(common::GpsProperty(i));
    int32_t id = 0;
    EXPECT_TRUE(gps_.properties()->ops->GetGpsPropertyId(gps_.properties(), name, &id)) << name;
    EXPECT_EQ(id, i) << name;
  }
}

TEST_F(GpsServiceTest, UnknownNamesAndWrongUsesAnswerNoAndChangeNothing) {
  // Seeded with 99 to show that a failed lookup writes 0 rather than leaving the output alone.
  int32_t id = 99;
  EXPECT_FALSE(gps_.properties()->ops->GetGpsPropertyId(gps_.properties(), "NoSuchProperty", &id));
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(gps_.properties()->ops->GetGpsPropertyId(gps_.properties(), nullptr, &id));
  GpsValues* v = gps_.values();
  // Seeded outputs (7 and null) show that each failed read clears its output to 0 or an empty
  // string, so a caller that ignores the return value still reads a neutral value.
  double number = 7;
  const char* text = nullptr;
  // 0 is below the first id, −1 is negative and 10000 lies past the table's end; reads and writes
  // must reject all three alike.
  for (int32_t bad : {0, -1, 10000}) {
    EXPECT_FALSE(v->ops->GetGpsNumber(v, bad, &number));
    EXPECT_EQ(number, 0.0);
    EXPECT_FALSE(v->ops->GetGpsString(v, bad, &text));
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(v->ops->SetGpsNumber(v, bad, 1));
    EXPECT_FALSE(v->ops->SetGpsString(v, bad, "x"));
  }
  EXPECT_FALSE(gps_.Set("FlightPlanWaypointsNumber", 5.0));  // read-only
  EXPECT_FALSE(gps_.Set("FlightPlanWaypointIdent", "X"));    // read-only text
  EXPECT_FALSE(gps_.Set("FlightPlanDescription", 3.0));      // text property
  // A null text is refused even for a writable text property.
  EXPECT_FALSE(v->ops->SetGpsString(v, gps_.Id("FlightPlanDescription"), nullptr));
  // NaN is refused for a writable number, so it never reaches the plan's active-waypoint index.
  EXPECT_FALSE(gps_.Set("FlightPlanActiveWaypoint", std::nan("")));
  EXPECT_FALSE(gps_.HasNumber("FlightPlanWaypointLatitude"));  // empty plan: no waypoint 0
  EXPECT_FALSE(gps_.HasNumber("WaypointAirportLatitude"));     // nothing requested
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "");
  // An empty plan still answers these two as real values, 0 waypoints and not active, unlike the
  // per-waypoint fields checked above.
  EXPECT_EQ(gps_.Number("FlightPlanWaypointsNumber"), 0);
  EXPECT_EQ(gps_.Number("FlightPlanIsActiveFlightPlan"), 0);
}

// A key is a type letter, a two-character region (blank for airports), spaces up to the eighth
// column, then the ident. Exact ident matches come back in key order; when there is none, the
// search proposes the first ident after the entry.
TEST_F(GpsServiceTest, SearchGivesExactMatchesOrTheFollowingIdent) {
  struct Case {
    const char* types;
    const char* entry;
    std::vector<std::string> keys;
  } cases[] = {
      {"A", "KSEA", {"A      KSEA"}},
      {"V", "SEA", {"VK1    SEA"}},
      {"V", "ONP", {"VCY    ONP", "VK1    ONP"}},    // one ident, two regions
      {"VNW", "BTG", {"VK1    BTG", "WK1    BTG"}},  // a VOR and a fix
      {"W", "BTG", {"WK1    BTG"}},                  // types filter
      {"VNW", "KSEA", {"NK1    LAC"}},               // no airports: the next ident
      {"A", "KS", {"A      KSEA"}},                  // a prefix proposes the next
      {"N", "R", {"NK1    RNT"}},
      {"VNW", "ZZZZZ", {}},          // past the end
      {"A", "s43", {"A      S43"}},  // typed in lower case
      {"", "SEA", {"VK1    SEA"}},   // no types: all
  };
  // Each case runs the whole sequence through Search, so setting the cursor restarts the entry
  // before each case's text is typed.
  for (const Case& c : cases) EXPECT_EQ(gps_.Search(c.types, c.entry), c.keys) << c.types << " " << c.entry;

  // The entry grows character by character until the cursor restarts it.
  gps_.Set("IcaoSearchStartCursor", "V");
  // O is no VOR ident, so the current key becomes the first VOR ident that follows it, OLM.
  gps_.Set("IcaoSearchEnterChar", "O");
  EXPECT_EQ(gps_.Text("IcaoSearchCurrentIcao"), "VK1    OLM");
  gps_.Set("IcaoSearchEnterChar", "N");
  gps_.Set("IcaoSearchEnterChar", "P");
  // After O, N and P the entry is ONP, which two VORs carry in different regions.
  EXPECT_EQ(gps_.Number("IcaoSearchMatchedIcaosNumber"), 2);
  EXPECT_EQ(gps_.Text("IcaoSearchCurrentIdent"), "ONP");
  // Index 2 is one past the two matches (0 and 1), so the current key empties instead of keeping
  // the last one.
  gps_.Set("IcaoSearchMatchedIcao", 2);
  EXPECT_EQ(gps_.Text("IcaoSearchCurrentIcao"), "");
}

TEST_F(GpsServiceTest, AirportAnswerComesAfterTheDelayWithRunwaysAndFrequencies) {
  // Writing the key only starts the request; the ident stays empty until the fixture's two-frame
  // delay has run.
  ASSERT_TRUE(gps_.Set("WaypointAirportICAO", "A      KSEA"));
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "");
  Frames(1);
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "");
  EXPECT_FALSE(gps_.HasNumber("WaypointAirportLatitude"));
  Frames(1);
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "KSEA");
  EXPECT_EQ(gps_.Text("WaypointAirportICAO"), "A      KSEA");
  EXPECT_EQ(gps_.Text("WaypointAirportName"), "Seattle Tacoma Intl");
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointAirportLatitude"), 47.449);
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointAirportLongitude"), -122.3093);
  // The data gives 433 ft, read back in metres: 433 / 3.2808 ≈ 131.98.
  EXPECT_NEAR(gps_.Number("WaypointAirportElevation"), 433 / 3.2808, 1e-9);

  // The fixture database holds two KSEA runways, indexed from 0.
  ASSERT_EQ(gps_.Number("WaypointAirportRunwaysNumber"), 2);
  // Length is the great-circle distance between the two runway ends; they share a longitude, so it
  // is a north–south arc of 0.0326°.
  const double lengthM = geo::DistanceMetres({47.4638, -122.308}, {47.4312, -122.308});
  gps_.Set("WaypointAirportCurrentRunway", 0);
  EXPECT_EQ(gps_.Text("WaypointAirportRunwayDesignation"), "16L-34R");
  EXPECT_NEAR(gps_.Number("WaypointAirportRunwayDirection"), 180.0, 1e-9);  // true, not magnetic
  EXPECT_NEAR(gps_.Number("WaypointAirportRunwayLength"), lengthM, 1e-6);
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointAirportRunwayWidth"), 45.72);
  // The runway position is the midpoint of its ends: (47.4638 + 47.4312) / 2 = 47.4475.
  EXPECT_NEAR(gps_.Number("WaypointAirportRunwayLatitude"), 47.4475, 1e-6);
  EXPECT_NEAR(gps_.Number("WaypointAirportRunwayLongitude"), -122.308, 1e-9);
  EXPECT_NEAR(gps_.Number("WaypointAirportRunwayElevation"), 433 / 3.2808, 1e-9);
  gps_.Set("WaypointAirportCurrentRunway", 1);
  EXPECT_EQ(gps_.Text("WaypointAirportRunwayDesignation"), "16C-34C");
  // Index 2 is past the two runways, so text reads empty and numbers report no value.
  gps_.Set("WaypointAirportCurrentRunway", 2);
  EXPECT_EQ(gps_.Text("WaypointAirportRunwayDesignation"), "");
  EXPECT_FALSE(gps_.HasNumber("WaypointAirportRunwayLength"));

  struct Frequency {
    int type;
    std::string name;
    double hz;
  };
  // Type 1 marks communication frequencies and type 2 landing aids, one entry per runway end with
  // an ILS; values are in Hz.
  const std::vector<Frequency> expected = {{1, "ATIS", 118000000},
                                           {1, "GROUND", 121700000},
                                           {1, "TOWER", 119900000},
                                           {2, "ILS 16L", 110300000},
                                           {2, "ILS 34R", 110300000}};
  ASSERT_EQ(gps_.Number("WaypointAirportFrequenciesNumber"), double(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    gps_.Set("WaypointAirportCurrentFrequency", double(i));
    EXPECT_EQ(gps_.Number("WaypointAirportFrequencyType"), expected[i].type) << i;
    EXPECT_EQ(gps_.Text("WaypointAirportFrequencyName"), expected[i].name) << i;
    EXPECT_EQ(gps_.Number("WaypointAirportFrequencyValue"), expected[i].hz) << i;
  }

  // A localizer without glideslope is listed as LOC; a CTAF of a field
  // without a unicom has a type of its own.
  gps_.Set("WaypointAirportICAO", "A      KPDX");
  // Two frames, the fixture delay, for each newly requested airport.
  Frames(2);
  gps_.Set("WaypointAirportCurrentFrequency", 1);
  EXPECT_EQ(gps_.Text("WaypointAirportFrequencyName"), "LOC 28L");
  EXPECT_EQ(gps_.Number("WaypointAirportFrequencyType"), 2);
  gps_.Set("WaypointAirportICAO", "A      S43");
  Frames(2);
  gps_.Set("WaypointAirportCurrentFrequency", 0);
  EXPECT_EQ(gps_.Text("WaypointAirportFrequencyName"), "CTAF");
  EXPECT_EQ(gps_.Number("WaypointAirportFrequencyType"), 3);
  // 122725000 Hz is 122.725 MHz, reported under type 3.
  EXPECT_EQ(gps_.Number("WaypointAirportFrequencyValue"), 122725000);
}

TEST_F(GpsServiceTest, AKeyWrittenAgainEveryFrameIsStillAnswered) {
  // The FMC's candidate step writes the key and reads the ident each frame.
  for (int frame = 0; frame < 2; ++frame) {
    gps_.Set("WaypointVorICAO", "VK1    OLM");
    // Rewriting the same key does not restart the countdown; the answer is simply not due yet on
    // frames 0 and 1.
    EXPECT_EQ(gps_.Text("WaypointVorIdent"), "");
    Frames(1);
  }
  // Two OnFrame calls have passed since the first write, so the rewritten key is answered at once.
  gps_.Set("WaypointVorICAO", "VK1    OLM");
  EXPECT_EQ(gps_.Text("WaypointVorIdent"), "OLM");
  // Another key starts over.
  gps_.Set("WaypointVorICAO", "VK1    SEA");
  // A different key drops the OLM answer immediately instead of showing it until the new answer
  // arrives.
  EXPECT_EQ(gps_.Text("WaypointVorIdent"), "");
}

TEST_F(GpsServiceTest, NavaidAndFacilityAnswersCarryTheirValues) {
  // Three requests in three slots run together and are all answered after the same two frames.
  gps_.Set("WaypointVorICAO", "VK1    SEA");
  gps_.Set("WaypointNdbICAO", "NK1    RNT");
  gps_.Set("FacilityICAO", "WK1    DONDO");
  Frames(2);
  EXPECT_EQ(gps_.Text("WaypointVorIdent"), "SEA");
  EXPECT_EQ(gps_.Text("WaypointVorName"), "SEATTLE VORTAC");
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointVorLatitude"), 47.4354);
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointVorLongitude"), -122.31);
  EXPECT_NEAR(gps_.Number("WaypointVorElevation"), 354 / 3.2808, 1e-3);
  // 116.80 MHz in Hz; the NDB's 353 kHz below is also given in Hz.
  EXPECT_EQ(gps_.Number("WaypointVorFrequency"), 116800000);
  EXPECT_EQ(gps_.Text("WaypointNdbIdent"), "RNT");
  EXPECT_EQ(gps_.Number("WaypointNdbFrequency"), 353000);
  EXPECT_DOUBLE_EQ(gps_.Number("WaypointNdbLatitude"), 47.4954);
  EXPECT_EQ(gps_.Text("FacilityIdent"), "DONDO");
  EXPECT_DOUBLE_EQ(gps_.Number("FacilityLatitude"), 47.364);
  EXPECT_DOUBLE_EQ(gps_.Number("FacilityLongitude"), -122.309);
}

TEST_F(GpsServiceTest, AKeyTheDatabaseLacksIsNeverAnswered) {
  gps_.Set("WaypointVorICAO", "VK1    SEA");
  Frames(2);
  ASSERT_EQ(gps_.Text("WaypointVorIdent"), "SEA");
  // A new request replaces the answer, so a stale one cannot be taken.
  for (const char* key : {"VK1    XXX", "NK1    RNT", "VK7    SEA", "garbage", ""}) {
    // The keys are an unknown ident, an NDB key in the VOR slot, an unknown region, a malformed
    // key and an empty one.
    gps_.Set("WaypointVorICAO", key);
    // Fifty frames is far past the delay, so an empty ident means the request failed, not that it
    // is still pending.
    Frames(50);
    EXPECT_EQ(gps_.Text("WaypointVorIdent"), "") << key;
    EXPECT_FALSE(gps_.HasNumber("WaypointVorFrequency")) << key;
  }
  // The airport slot behaves the same for an unknown airport: no ident and no runway count.
  gps_.Set("WaypointAirportICAO", "A      KXXX");
  Frames(50);
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "");
  EXPECT_FALSE(gps_.HasNumber("WaypointAirportRunwaysNumber"));
}

TEST_F(GpsServiceTest, WritingTheSameKeyAgainKeepsItsRequest) {
  // As the FMC reads several matches: the key again on every frame, the
  // ident read right after, until it shows.
  int frames = 0;
  // Mimics a reader that checks right after each write; breaking at frames == 2 shows the
  // countdown kept running across rewrites and took no longer than the delay.
  for (; frames < 10; ++frames) {
    gps_.Set("WaypointNdbICAO", "NK1    RNT");
    if (gps_.Text("WaypointNdbIdent") == "RNT") break;
    Frames(1);
  }
  EXPECT_EQ(frames, 2);
  // Once the key is answered, writing it again keeps the answer readable without any further wait.
  gps_.Set("WaypointNdbICAO", "NK1    RNT");
  EXPECT_EQ(gps_.Text("WaypointNdbIdent"), "RNT");
  EXPECT_EQ(gps_.Number("WaypointNdbFrequency"), 353000);
}

// The same fixture with a delay of zero frames, so a request is answered inside the write itself.
class ImmediateGpsTest : public GpsServiceTest {
 protected:
  ImmediateGpsTest() : GpsServiceTest(0) {}
};

TEST_F(ImmediateGpsTest, ADelayOfZeroAnswersAtOnce) {
  gps_.Set("WaypointAirportICAO", "A      KPDX");
  // No Frames call is needed; the answer is there as soon as the key is written.
  EXPECT_EQ(gps_.Text("WaypointAirportIdent"), "KPDX");
}

}  // namespace
