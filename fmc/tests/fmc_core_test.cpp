/*
 * Checks the base FMC class without any page set. A subclass supplies empty key handlers and
 * counts how often a page is drawn. The fixture's harness is the host that receives named
 * variables. The tests cover the defaults set on construction, the presence marker written on
 * construction and destruction, scratchpad and message editing and their length limits, the
 * brightness limits and colour scaling, reads of screen lines outside their range, and the
 * fixed-point position conversion. A second fixture checks the debug log switch and its tag,
 * capturing what is written to stderr.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "fmc/core/debuglog.h"
#include "fmc/core/fmc.h"
#include "fmc/core/host.h"
#include "fmc/tests/support/fmcharness.h"

namespace fmc {
namespace {

// The base alone: no page set, no lines until allocated.
class PlainFMC : public FMC {
 public:
  using FMC::AllocateScreenLines;
  // Only DrawPage does anything: it counts its calls, so Update can be checked to draw once per
  // call.
  bool IsFirstLineHighlighted() override { return false; }
  void OnLineSelectKey(uint32_t) override {}
  void OnClear() override {}
  void DrawPage() override { ++drawCount; }
  int drawCount = 0;
};

class FmcCoreTest : public ::testing::Test {
 protected:
  // The harness lives as long as each test, so the marker that the FMC writes on construction and
  // destruction can be read back through it.
  testing::FmcHarness host;
};

TEST_F(FmcCoreTest, ConstructionSetsTheDefaultsAndThePresenceMarker) {
  PlainFMC fmc;
  EXPECT_STREQ(fmc.GetTitle(), "");
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  EXPECT_STREQ(fmc.GetMessageLine(), "");
  // Twelve line pairs and page 9 are the defaults a new FMC starts with.
  EXPECT_EQ(fmc.lineCount, 12u);
  EXPECT_FLOAT_EQ(fmc.brightness, 1.0f);
  EXPECT_EQ(fmc.currentPage, 9);
  EXPECT_FALSE(fmc.IsDeleteMode());
  EXPECT_FALSE(fmc.IsKeyboardCaptured());
  for (const char* ident : {fmc.nav1Ident, fmc.nav2Ident, fmc.adf1Ident, fmc.adf2Ident}) {
    EXPECT_STREQ(ident, "---");
  }
  EXPECT_STREQ(fmc.flightNumber, "");
  EXPECT_STREQ(fmc.routeFrom, "");
  EXPECT_STREQ(fmc.routeTo, "");
  EXPECT_EQ(fmc.costIndex, 50);
  EXPECT_EQ(fmc.cruiseAltitude, 33000);
  EXPECT_EQ(fmc.transitionAltitude, 18000);
  EXPECT_FLOAT_EQ(fmc.ilsFrequencyMHz, 0.0f);
  // A course of -1 is the default, while the ILS frequency starts at zero.
  EXPECT_EQ(fmc.ilsCourseDeg, -1);
  EXPECT_FALSE(fmc.autoTuneArmed);
  EXPECT_FALSE(fmc.autoTuneDone);
  EXPECT_FLOAT_EQ(fmc.distanceRemaining, 0.0f);
  EXPECT_DOUBLE_EQ(fmc.lastRefreshTime, 0.0);
  EXPECT_EQ(fmc.activity, 0);
  EXPECT_EQ(fmc.requestKind, 0);
  EXPECT_EQ(fmc.resultCallback, nullptr);
  ASSERT_NE(fmc.gpsLink, nullptr);
  EXPECT_EQ(fmc.gpsLink->PendingType(), 0);
  // Construction writes the presence marker into the host's named variable; the number is compared
  // exactly.
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 3735928559.0);
}

TEST_F(FmcCoreTest, DestructionResetsThePresenceMarker) {
  { PlainFMC fmc; }
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 0.0);
}

TEST_F(FmcCoreTest, WithoutAHostTheFmcStillWorks) {
  // With no host attached, typing still works and the GPS link reports no connection.
  AttachHost(nullptr, nullptr);
  PlainFMC fmc;
  fmc.OnCharacter('A');
  EXPECT_STREQ(fmc.GetScratchpad(), "A");
  EXPECT_FALSE(fmc.gpsLink->Connected());
}

TEST_F(FmcCoreTest, UpdateDrawsTheCurrentPage) {
  PlainFMC fmc;
  fmc.Update();
  fmc.Update();
  EXPECT_EQ(fmc.drawCount, 2);
}

TEST_F(FmcCoreTest, FiftyCharactersLeaveFortyNine) {
  PlainFMC fmc;
  std::string typed;
  for (int i = 0; i < 50; ++i) {
    char c = static_cast<char>('A' + i % 26);
    fmc.OnCharacter(c);
    typed += c;
  }
  // The scratchpad holds at most 49 characters; later characters are dropped, not shifted in.
  EXPECT_EQ(std::string(fmc.GetScratchpad()), typed.substr(0, 49));
}

TEST_F(FmcCoreTest, TypingUnderAMessageFillsTheScratchpadBehindIt) {
  PlainFMC fmc;
  // A message covers the scratchpad line, but typed characters still go into the scratchpad. They
  // remain there after the message is cleared.
  fmc.SetMessage("NOT FOUND");
  fmc.OnCharacter('K');
  fmc.OnCharacter('1');
  EXPECT_STREQ(fmc.GetMessageLine(), "NOT FOUND");
  EXPECT_STREQ(fmc.GetScratchpad(), "K1");
  fmc.ClearMessage();
  EXPECT_FALSE(fmc.HasMessage());
  EXPECT_STREQ(fmc.GetScratchpad(), "K1");
}

TEST_F(FmcCoreTest, ScratchpadEditing) {
  PlainFMC fmc;
  // Removing a character from an empty scratchpad does nothing.
  fmc.RemoveLastScratchpadChar();
  EXPECT_TRUE(fmc.IsScratchpadEmpty());
  fmc.OnCharacter('A');
  fmc.OnCharacter('B');
  fmc.RemoveLastScratchpadChar();
  EXPECT_STREQ(fmc.GetScratchpad(), "A");
  fmc.ClearScratchpad();
  EXPECT_TRUE(fmc.IsScratchpadEmpty());
}

TEST_F(FmcCoreTest, AMessageLongerThanItsLineIsCut) {
  PlainFMC fmc;
  std::string longText(80, 'X');
  fmc.SetMessage(longText.c_str());
  // The message line keeps 49 characters as well: 80 Xs come back as 49.
  EXPECT_EQ(std::string(fmc.GetMessageLine()), std::string(49, 'X'));
}

TEST_F(FmcCoreTest, BrightnessIsLimitedAndScalesEveryShownColour) {
  PlainFMC fmc;
  fmc.AllocateScreenLines();
  fmc.dataLines[3].colour = 0x00C800;  // green byte 200
  fmc.labelLines[11].colour = 0x1496FF;
  fmc.screenColours[2].colour = 0xFFFFFF;
  // The brightness is capped at 1.8. Each channel is scaled by it, capped at 255 and raised to at
  // least 10: green 200 * 1.8 = 360 shows as 255, and 0 shows as 10.
  fmc.AdjustBrightness(+5.0f);
  EXPECT_FLOAT_EQ(fmc.brightness, 1.8f);
  EXPECT_EQ(fmc.GetDataLineShownColour(3), 0x0AFF0Au);  // 200 -> 255, 0 -> 10
  // Label colour 0x1496FF at 1.8: 20 becomes 36, while 150 and 255 are capped at 255.
  EXPECT_EQ(fmc.GetLabelLineShownColour(11), 0x24FFFFu);
  EXPECT_EQ(fmc.GetScreenColour3(), 0xFFFFFFu);
  // Only the shown colour is scaled; the stored colour keeps its value.
  EXPECT_EQ(fmc.GetDataLineColour(3), 0x00C800u);  // the colour itself stays

  fmc.AdjustBrightness(-5.0f);
  // Brightness zero is the floor: every channel shows at the minimum of 10.
  EXPECT_FLOAT_EQ(fmc.brightness, 0.0f);
  EXPECT_EQ(fmc.GetDataLineShownColour(3), 0x0A0A0Au);

  fmc.AdjustBrightness(+0.5f);
  EXPECT_FLOAT_EQ(fmc.brightness, 0.5f);
  EXPECT_EQ(fmc.GetDataLineShownColour(3), 0x0A640Au);  // 200 * 0.5 = 100
  // ScaleColour truncates: 255 * 0.5 = 127.5 gives 127.
  EXPECT_EQ(fmc.ScaleColour(0x1496FF), 0x0A4B7Fu);      // 20->10, 150->75, 255->127
}

TEST_F(FmcCoreTest, LinesOutsideTheScreenReadAsEmpty) {
  PlainFMC fmc;
  // Before the lines are allocated, reading a line gives empty text.
  EXPECT_STREQ(fmc.GetDataLine(0), "");  // not allocated yet
  fmc.AllocateScreenLines();
  // Row 12 is one past the last of the twelve rows. Rows out of range give empty text and colour 0
  // rather than reading past the arrays.
  EXPECT_STREQ(fmc.GetDataLine(12), "");
  EXPECT_STREQ(fmc.GetLabelLine(1000), "");
  EXPECT_EQ(fmc.GetDataLineColour(12), 0u);
  EXPECT_EQ(fmc.GetLabelLineShownColour(12), 0u);
}

TEST_F(FmcCoreTest, ClearScreenEmptiesEveryLineInGreen) {
  PlainFMC fmc;
  fmc.AllocateScreenLines();
  for (uint32_t i = 0; i < 12; ++i) {
    fmc.dataLines[i] = ScreenLine{"DATA", 0xFFFFFF, 0};
    fmc.labelLines[i] = ScreenLine{"LABEL", 0x1496FF, 0};
  }
  // ClearScreen empties the text and resets the colour to 0x00FF00 on both the data and the label
  // lines.
  fmc.ClearScreen();
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_STREQ(fmc.GetDataLine(i), "");
    EXPECT_STREQ(fmc.GetLabelLine(i), "");
    EXPECT_EQ(fmc.GetDataLineColour(i), 0x00FF00u);
    EXPECT_EQ(fmc.GetLabelLineColour(i), 0x00FF00u);
  }
}

TEST_F(FmcCoreTest, ToDegreesConvertsTheFixedPointPosition) {
  PlainFMC fmc;
  const double twoTo32 = 4294967296.0;
  struct Case {
    double latitudeDeg, longitudeDeg, altitudeM;
  } cases[] = {{47.449, -122.309, 131.0}, {-33.9, 151.2, 6.0}, {0.0, 0.0, 0.0}, {89.5, 179.9, 12000.0}};
  for (const Case& c : cases) {
    SimPosition position;
    // The latitude counts the circle as 40007000 units, each split into 2^32 parts. The longitude
    // counts the whole circle as 2^64. The altitude is metres times 2^32.
    position.latitude = static_cast<int64_t>(c.latitudeDeg / 360.0 * 40007000.0 * twoTo32);
    position.longitude = static_cast<int64_t>(c.longitudeDeg / 360.0 * 18446744073709551616.0);
    position.altitude = static_cast<int64_t>(c.altitudeM * twoTo32);
    GeoPosition degrees = fmc.ToDegrees(position);
    EXPECT_NEAR(degrees.latitudeDeg, c.latitudeDeg, 1e-9);
    EXPECT_NEAR(degrees.longitudeDeg, c.longitudeDeg, 1e-9);
    // Feet are metres times 3.2808.
    EXPECT_NEAR(degrees.altitudeFt, c.altitudeM * 3.2808, 1e-6);
  }
}

TEST_F(FmcCoreTest, ToDegreesIgnoresTheLowestSixteenBits) {
  PlainFMC fmc;
  SimPosition clean{int64_t{1} << 40, int64_t{1} << 60, int64_t{1000} << 32};
  // Only the low 16 bits are changed, so ToDegrees must give exactly the same results for both
  // positions.
  SimPosition noisy{clean.latitude | 0xFFFF, clean.longitude | 0x1234, clean.altitude | 0x8000};
  GeoPosition a = fmc.ToDegrees(clean);
  GeoPosition b = fmc.ToDegrees(noisy);
  EXPECT_EQ(a.latitudeDeg, b.latitudeDeg);
  EXPECT_EQ(a.longitudeDeg, b.longitudeDeg);
  EXPECT_EQ(a.altitudeFt, b.altitudeFt);
  EXPECT_DOUBLE_EQ(a.longitudeDeg, 22.5);  // 2^60 of 2^64 is a sixteenth of the circle
  // 1000 m times 3.2808 gives 3280.8 ft.
  EXPECT_DOUBLE_EQ(a.altitudeFt, 3280.8);
}

TEST_F(FmcCoreTest, SetPresenceWritesTheMarkerOrZero) {
  PlainFMC fmc;
  // With false the variable is set to zero; with true it is set back to the same marker value that
  // construction writes.
  fmc.SetPresence(false);
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 0.0);
  fmc.SetPresence(true);
  EXPECT_EQ(host.NamedVar("KSTRN_PRESENCE"), 3735928559.0);
}

class DebugLogTest : public ::testing::Test {
 protected:
  // The environment variable is set before each test, because the log writes only while it is
  // present.
  void SetUp() override { setenv("KESTRANE_DEBUG_OUTPUT", "1", 1); }
  void TearDown() override {
    unsetenv("KESTRANE_DEBUG_OUTPUT");
    // TearDown turns the switch back on and clears the tag, so no test depends on the order in
    // which the tests run.
    SetDebugLogEnabled(true);
    SetDebugLogTag("");
  }
  static std::string Logged(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(DebugLogTest, FormatsOneLinePerMessageWhileOn) {
  EXPECT_TRUE(IsDebugLogEnabled());
  EXPECT_EQ(Logged([] { DebugLog("Activity: %s %d", "FROM", 2); }), "Activity: FROM 2\n");
}

TEST_F(DebugLogTest, TheSwitchSilencesIt) {
  SetDebugLogEnabled(false);
  EXPECT_EQ(Logged([] { DebugLog("Create new FMC"); }), "");
}

TEST_F(DebugLogTest, ANonEmptyTagGoesInFront) {
  SetDebugLogTag("KSTRN");
  // The tag is followed by a > before the message.
  EXPECT_EQ(Logged([] { DebugLog("No FMC..."); }), "KSTRN>No FMC...\n");
}

}  // namespace
}  // namespace fmc
