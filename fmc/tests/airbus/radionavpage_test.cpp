// RADIO NAV: the receivers as the simulator has them, and their entries.
#include <gtest/gtest.h>

#include <optional>

#include "fmc/core/fixedtext.h"
#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

// Before each test the simulator's receivers are given known values; each entry then notes how
// many key events the simulator held, so LastEvent sees only what that entry sent.
class RadioNavPageTest : public FmcTest<AirbusFMC> {
 protected:
  // These are the values RADIO NAV must show back, e.g. ADF1 at 1234.5 kHz as "---/1234.5" and OBS
  // 2 at 7 as "7".
  RadioNavPageTest() {
    sim::AircraftState& aircraft = simulation.Aircraft();
    aircraft.nav1MHz = 116.80;
    aircraft.nav2MHz = 113.45;
    aircraft.obs1Deg = 163;
    aircraft.obs2Deg = 7;
    aircraft.adf1KHz = 1234.5;
    aircraft.adf2KHz = 362.0;
  }
  // The last key event the simulator got since the fixture began.
  std::optional<sim::KeyEvent> LastEvent() {
    const auto& events = simulation.RecentEvents();
    // An unchanged count means nothing was sent since the last Enter, or since the fixture began
    // while eventsBefore_ is still zero.
    if (events.size() == eventsBefore_) return std::nullopt;
    return events.back();
  }
  void Enter(const char* entry, const char* key) {
    // Taken before typing and pressing, so an event the key press sends counts as new.
    eventsBefore_ = simulation.RecentEvents().size();
    // A message or leftover text from the previous case would otherwise share the bottom line with
    // the new entry.
    fmc->ClearMessage();
    fmc->ClearScratchpad();
    Type(entry);
    Press(key);
  }
  size_t eventsBefore_ = 0;
};

TEST_F(RadioNavPageTest, ShowsTheReceiversAsTheSimulatorHasThem) {
  CopyText(fmc->nav1Ident, "SEA");
  CopyText(fmc->nav2Ident, "PDX");
  Open(AirbusPage::RadioNav);
  EXPECT_EQ(Screen(),
            "RADIO NAV\n"
            "1 VOR1|VOR2\n1 SEA/116.800|113.450/PDX\n"
            "2 CRS|CRS\n2 163|7\n"
            "3 ILS|\n3 ---.---|\n"
            "4 CRS|\n4 ---|\n"
            "5 ADF1|ADF2\n5 ---/1234.5|362.0/---\n"
            "6 |AUTOTUNE\n6 |OFF\n"
            "> \n");
  EXPECT_EQ(Colours(),
            "1 w w|c c\n"
            "2 w w|c c\n"
            "3 w w|c c\n"
            "4 w w|c c\n"
            "5 w w|c c\n"
            "6 w w|c g\n");

  // The ILS tuned by AUTOTUNE hides VOR1.
  fmc->ilsFrequencyMHz = 110.5f;
  fmc->ilsCourseDeg = 95;
  fmc->autoTuneArmed = true;
  fmc->autoTuneDone = true;
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(0), "---/---.--");
  EXPECT_STREQ(fmc->GetDataLine(1), "---");
  EXPECT_STREQ(fmc->GetDataLine(2), "110.500");
  EXPECT_STREQ(fmc->GetDataLine(3), "95");
  EXPECT_STREQ(fmc->GetDataLine(11), "ON");
}

// Courses are taken modulo 360 without overflowing for any number typed.
TEST_F(RadioNavPageTest, EntriesSendTheRadioEvents) {
  Open(AirbusPage::RadioNav);
  // Worked parameters: 113.45 MHz gives 13.45, so 0x1345; 1234.5 kHz is above 1000, so it takes
  // event 66123 and 12345 loses its leading digit, giving 0x2345; 362 kHz on ADF 2 is 362 × 10000,
  // so 0x03620000; the course 2147483647 is 360 × 5965232 + 127, so 127, and 360 gives 0.
  struct Case {
    const char* entry;
    const char* key;
    int32_t event;
    uint32_t parameter;
  } cases[] = {
      {"113.45", "1L", 65708, 0x1345}, {"108", "1R", 65709, 0x0800},     {"270", "2L", 65716, 270},
      {"360", "2R", 65717, 0},         {"2147483647", "2L", 65716, 127}, {"350.5", "5L", 66122, 0x3505},
      {"1234.5", "5L", 66123, 0x2345}, {"362", "5R", 66556, 0x03620000},
  };
  for (const Case& c : cases) {
    Enter(c.entry, c.key);
    const std::optional<sim::KeyEvent> event = LastEvent();
    ASSERT_TRUE(event) << c.entry << " on " << c.key;
    EXPECT_EQ(event->eventId, c.event) << c.entry << " on " << c.key;
    EXPECT_EQ(event->parameter, c.parameter) << c.entry << " on " << c.key;
    EXPECT_EQ(BottomLine(), "") << c.entry << " on " << c.key;
  }
  // A new frequency shows no ident until the simulator reports one.
  CopyText(fmc->nav1Ident, "SEA");
  // The ident was set to SEA just above, so its reset to "---" by the new frequency can be seen.
  Enter("113.45", "1L");
  EXPECT_STREQ(fmc->nav1Ident, "---");
}

TEST_F(RadioNavPageTest, IlsEntriesAndErrors) {
  Open(AirbusPage::RadioNav);
  // Each row's expected frequency and course carry over from the row before, since a refused entry
  // leaves both as they were; the course stays -1 until one is typed.
  struct Case {
    const char* entry;
    const char* key;
    const char* message;
    float ilsMHz;
    int32_t ilsCourse;
  } cases[] = {
      {"109.9", "3L", "", 109.9f, -1},
      {"95", "4L", "", 109.9f, 95},
      {"2147483647", "4L", "", 109.9f, 127},
      {"118", "3L", "ENTRY OUT OF RANGE", 109.9f, 127},
      {"ABC", "3L", "ENTRY OUT OF RANGE", 109.9f, 127},
      {"-1", "4L", "ENTRY OUT OF RANGE", 109.9f, 127},
      {"X", "4L", "ENTRY OUT OF RANGE", 109.9f, 127},
      {"-5", "2L", "ENTRY OUT OF RANGE", 109.9f, 127},
  };
  for (const Case& c : cases) {
    Enter(c.entry, c.key);
    EXPECT_EQ(BottomLine(), c.message) << c.entry << " on " << c.key;
    EXPECT_FLOAT_EQ(fmc->ilsFrequencyMHz, c.ilsMHz) << c.entry << " on " << c.key;
    EXPECT_EQ(fmc->ilsCourseDeg, c.ilsCourse) << c.entry << " on " << c.key;
  }
  // ILS frequency and course stay in the FMC, and refused entries send nothing, so no case reached
  // the simulator.
  EXPECT_FALSE(LastEvent());
}

TEST_F(RadioNavPageTest, AutotuneWantsAnIlsFrequency) {
  Open(AirbusPage::RadioNav);
  Press("6R");
  EXPECT_EQ(BottomLine(), "ENTER ILS FREQ");
  Enter("110.5", "3L");
  Press("6R");
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(11), "ON");
  Press("6R");
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(11), "OFF");
}

// An ident is looked up; one station is tuned at once, several open
// MULTIPLES, whose 6L comes back here.
TEST_F(RadioNavPageTest, AnIdentIsLookedUpAndTuned) {
  Open(AirbusPage::RadioNav);
  // OLM matches one station, so it is tuned at once on NAV 2: event 65709 with 0x1340, the BCD of
  // 113.40 MHz less 100.
  Enter("OLM", "1R");
  Settle();
  EXPECT_EQ(fmc->currentPage, AirbusPage::RadioNav);
  EXPECT_STREQ(fmc->nav2Ident, "OLM");
  ASSERT_TRUE(LastEvent());
  EXPECT_EQ(LastEvent()->eventId, 65709);
  EXPECT_EQ(LastEvent()->parameter, 0x1340u);

  // YKM matches two facilities, so MULTIPLES opens instead of tuning.
  Enter("YKM", "1L");
  Settle();
  EXPECT_EQ(fmc->currentPage, AirbusPage::Multiples);
  Press("6L");
  EXPECT_EQ(fmc->currentPage, AirbusPage::RadioNav);

  Enter("NOSUCH", "5L");
  EXPECT_EQ(BottomLine(), "NOT FOUND");
  // An empty scratchpad looks nothing up.
  Enter("", "1L");
  EXPECT_EQ(BottomLine(), "");
  EXPECT_EQ(fmc->activity, 0);
}

}  // namespace
}  // namespace fmc::testing
