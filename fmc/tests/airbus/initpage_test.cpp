// INIT: the route from two idents, flight number, position, cost index and
// cruise flight level.
#include <gtest/gtest.h>

#include "fmc/core/textformat.h"
#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

constexpr double FeetPerMetre = 3.2808;

class InitPageTest : public FmcTest<AirbusFMC> {
 protected:
  std::string PositionLine() {
    return "4 " + Readable(FormatLatitude(AircraftPosition().latDeg)) + "|" +
           Readable(FormatLongitude(AircraftPosition().lonDeg)) + "\n";
  }
};

TEST_F(InitPageTest, WithoutAPlan) {
  Open(AirbusPage::Init);
  EXPECT_EQ(Screen(),
            "INIT\n1 CO RTE|FROM/TO\n1 ----|OOOO/OOOO\n2 ALTN RTE|ALTN\n2 ----|----\n"
            "3 FLT NBR|\n3 |ALIGN IRS>\n4 LAT|LON\n" +
                PositionLine() + "5 COST INDEX|\n5 50|\n6 CRZ FL|\n6 FL330|\n> \n");
  EXPECT_EQ(Colours(),
            "1 w w|c a\n"
            "2 w w|c c\n"
            "3 w w|c a\n"
            "4 w w|c c\n"
            "5 w w|c c\n"
            "6 w w|c c\n");
}

TEST_F(InitPageTest, FromToBuildsTheRoute) {
  Open(AirbusPage::Init);
  Type("KSEA/KPDX");
  Press("1R");
  Settle();
  EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "KPDX"}));
  EXPECT_EQ(BottomLine(), "");
  EXPECT_STREQ(fmc->GetDataLine(6), "KSEA/KPDX");
  EXPECT_EQ(Colours().substr(0, 10), "1 w w|c c\n");
}

TEST_F(InitPageTest, EntryErrors) {
  struct Case {
    const char* entry;
    const char* key;
    const char* message;
  } cases[] = {
      {"KSEA", "1R", "FORMAT ERROR"},
      {"KSEA/", "1R", "FORMAT ERROR"},
      {"/KPDX", "1R", "FORMAT ERROR"},
      {"", "1R", "FORMAT ERROR"},
      {"", "1L", "INOP"},
      {"KSEA", "2L", "INOP"},
      {"FL", "6L", "FORMAT ERROR"},
      {"-350", "6L", "ENTRY OUT OF RANGE"},
      {"0", "6L", "ENTRY OUT OF RANGE"},
      {"-2147483648", "6L", "ENTRY OUT OF RANGE"},
  };
  Open(AirbusPage::Init);
  for (const Case& c : cases) {
    fmc->ClearScratchpad();
    fmc->ClearMessage();
    Type(c.entry);
    Press(c.key);
    EXPECT_EQ(BottomLine(), c.message) << c.entry << " on " << c.key;
    EXPECT_EQ(fmc->cruiseAltitude, 33000) << c.entry << " on " << c.key;
    fmc->ClearMessage();
    EXPECT_EQ(BottomLine(), c.entry) << "the refused entry stays for correction";
  }
  EXPECT_TRUE(PlanIdents().empty());
}

TEST_F(InitPageTest, Entries) {
  struct Case {
    const char* entry;
    const char* key;
    int row;  // data line that shows it
    const char* shown;
  } cases[] = {
      {"KS123", "3L", 2, "KS123"}, {"80", "5L", 4, "80"},
      {"X", "5L", 4, "80"},  // unreadable: the cost index stays
      {"350", "6L", 5, "FL350"},   {"24000", "6L", 5, "FL240"},
      {"980", "6L", 5, "FL980"},
  };
  Open(AirbusPage::Init);
  for (const Case& c : cases) {
    Type(c.entry);
    Press(c.key);
    EXPECT_EQ(BottomLine(), "") << c.entry;
    Tick();
    EXPECT_STREQ(fmc->GetDataLine(c.row), c.shown) << c.entry;
  }
  // Keys without an entry change nothing.
  Press("3L");
  Press("6L");
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(2), "KS123");
  EXPECT_STREQ(fmc->GetDataLine(5), "FL980");
}

// An entry with an airport the GPS does not know is refused whole: the
// plan, its airports and their runways stay as they were.
TEST_F(InitPageTest, ARefusedFromToLeavesThePlanAndItsAirports) {
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {{"KBFI/ZZZZ", "ARR NOT FOUND"}, {"ZZZZ/KBFI", "DEP NOT FOUND"}};
  LoadPlan({"KPDX", "BTG", "KSEA"});
  Settle();
  for (const Case& c : cases) {
    Open(AirbusPage::Init);
    fmc->ClearMessage();
    Type(c.entry);
    Press("1R");
    Settle();
    EXPECT_EQ(BottomLine(), c.message) << c.entry;
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KPDX", "BTG", "KSEA"})) << c.entry;
    fmc->ShowWaypointPage(0);
    Tick();
    EXPECT_STREQ(fmc->GetTitle(), "KPDX DEPARTURE") << c.entry;
    EXPECT_STREQ(fmc->GetDataLine(0), "<RW10R") << c.entry;
    Press("1L");
    EXPECT_STREQ(fmc->departureRunway, "10R") << c.entry;
    EXPECT_EQ(NamedVarBytes("KSTRN_DEP_RWY_DESIGNATION"), std::string("10R\0\0\0\0\0", 8)) << c.entry;
    fmc->ClearScratchpad();
  }
}

// The plan's own cruise altitude is copied at every refresh; a typed one
// goes into the plan, so it stays until another plan is loaded.
TEST_F(InitPageTest, ATypedCruiseLevelSticksUntilANewPlanIsLoaded) {
  LoadPlan({"KSEA", "SEA", "KPDX"});
  plan.SetCruisingAltitudeM(33000 / FeetPerMetre);
  Settle();
  Open(AirbusPage::Init);
  Type("350");
  Press("6L");
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_STREQ(fmc->GetDataLine(5), "FL350");

  LoadPlan({"KSEA", "OLM", "KPDX"});
  plan.SetCruisingAltitudeM(24000 / FeetPerMetre);
  Settle();
  EXPECT_STREQ(fmc->GetDataLine(5), "FL240");
}

// What was typed stays as typed, to the foot, in the FMC and in the plan;
// what the simulator cannot hold is refused and stays for correction.
TEST_F(InitPageTest, ACruiseAltitudeIsKeptAsTypedOrRefused) {
  struct Case {
    const char* entry;
    int32_t feet;  // the cruise altitude afterwards
    const char* shown;
    const char* message;
  } cases[] = {
      {"35050", 35050, "FL350", ""},
      {"35049", 35049, "FL350", ""},
      {"98400", 98400, "FL984", ""},
      {"98500", 33000, "FL330", "ENTRY OUT OF RANGE"},
      {"999", 33000, "FL330", "ENTRY OUT OF RANGE"},
  };
  for (const Case& c : cases) {
    fmc = std::make_unique<AirbusFMC>();
    LoadPlan({"KSEA", "SEA", "KPDX"});
    plan.SetCruisingAltitudeM(33000 / FeetPerMetre);
    Settle();
    Open(AirbusPage::Init);
    Type(c.entry);
    Press("6L");
    Settle();
    EXPECT_EQ(fmc->cruiseAltitude, c.feet) << c.entry;
    EXPECT_NEAR(plan.cruisingAltitudeM() * FeetPerMetre, c.feet, 0.01) << c.entry;
    EXPECT_STREQ(fmc->GetDataLine(5), c.shown) << c.entry;
    EXPECT_EQ(BottomLine(), c.message) << c.entry;
    fmc->ClearMessage();
    EXPECT_EQ(BottomLine(), c.message[0] ? c.entry : "") << c.entry;
  }
}

// A direct-to puts its T/P first when the origin was active; FROM stays.
TEST_F(InitPageTest, FromStaysWhenADirectToReplacesTheOrigin) {
  LoadPlan({"KSEA", "SEA", "OLM", "KPDX"});
  SetActiveWaypoint(0);
  Settle();
  Open(AirbusPage::Init);
  EXPECT_STREQ(fmc->GetDataLine(6), "KSEA/KPDX");
  fmc->DirectToWaypoint(2);
  Settle();
  ASSERT_EQ(PlanIdents().front(), "T/P");
  EXPECT_STREQ(fmc->GetDataLine(6), "KSEA/KPDX");
}

}  // namespace
}  // namespace fmc::testing
