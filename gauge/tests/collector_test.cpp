// The data collector gauges' life cycle and exchanges, through the
// simulator's host table and the in-sim link to its offset service.
#include <cstdlib>
#include <span>
#include <string>
#include <type_traits>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "gauge/testing/fullscreen.h"
#include "gauge/tests/collectorfixture.h"
#include "platform/exchange/exchangeblock.h"

namespace gauge::testing {
namespace {

namespace eb = exchange::boeing;
namespace ea = exchange::airbus;

// Both cast by reference, so asking for the wrong layout throws std::bad_cast instead of carrying
// on with a null pointer.
fmc::BoeingFMC& Boeing() { return dynamic_cast<fmc::BoeingFMC&>(*Module().fmc); }
fmc::AirbusFMC& Airbus() { return dynamic_cast<fmc::AirbusFMC&>(*Module().fmc); }

// Each kind in a module of its own, as the simulator loads it for one aircraft.
class CollectorKindTest : public CollectorTest, public ::testing::WithParamInterface<exchange::Layout> {
 protected:
  // The identifier a load of the parameter's layout must write into the block's gauge-id word.
  uint32_t Id() const {
    return GetParam() == exchange::Layout::Boeing ? exchange::BoeingGaugeId : exchange::AirbusGaugeId;
  }
};

// The name generator adds a readable Boeing or Airbus suffix to each instance's test name.
INSTANTIATE_TEST_SUITE_P(BothKinds, CollectorKindTest,
                         ::testing::Values(exchange::Layout::Boeing, exchange::Layout::Airbus),
                         [](const auto& info) { return info.param == exchange::Layout::Boeing ? "Boeing" : "Airbus"; });

// Everything here is checked without a single frame running. Load alone writes the identifier and
// status and builds the FMC, and unload alone clears the identifier and presence value and frees
// the FMC, since no other instance holds it.
TEST_P(CollectorKindTest, ALoadWritesTheIdentifierAndStatusAtOnceAndCreatesTheFmc) {
  Load(GetParam());
  EXPECT_EQ(block.Word(exchange::GaugeId), Id());
  EXPECT_EQ(block.Byte(exchange::GaugeStatus), 1);
  ASSERT_NE(FmcOfLayout(GetParam()), nullptr);
  // The presence value a load publishes. Unload sets it back to zero.
  EXPECT_EQ(Presence(), 3735928559.0);
  Unload(GetParam());
  EXPECT_EQ(block.Word(exchange::GaugeId), 0u);
  EXPECT_EQ(Presence(), 0.0);
  EXPECT_EQ(Module().fmc, nullptr);
}

TEST_P(CollectorKindTest, TheFmcGetsTheNavigationDisplayRecord) {
  Load(GetParam());
  EXPECT_FALSE(FmcOfLayout(GetParam())->navDisplay.Present()) << "no display gauge publishes one";
  Unload(GetParam());

  // The first FMC was built before this record existed. The next load must find the record itself,
  // and its FMC must see the byte written here.
  uint8_t* record = simulation_.SharedRecord("ORNA_SHARED_DATA");
  record[52] = 2;  // plan mode
  Load(GetParam());
  EXPECT_TRUE(FmcOfLayout(GetParam())->navDisplay.InPlanMode());
  // A new FMC later finds it too, though the lookup is made once.
  Unload(GetParam());
  Load(GetParam());
  EXPECT_TRUE(FmcOfLayout(GetParam())->navDisplay.InPlanMode());
}

// Two loads of one layout share one FMC, and a step makes one exchange for all instances and
// service codes, so three frames give three exchanges. The first unload clears the identifier but
// keeps the FMC and presence value, and the remaining instance writes its identifier again on the
// next frame. Only the second unload frees the FMC and zeroes presence.
TEST_F(CollectorTest, TwoInstancesShareOneFmcThatDiesWithTheSecondUnload) {
  Load(exchange::Layout::Boeing);
  Load(exchange::Layout::Boeing);
  fmc::FMC* shared = Module().fmc.get();
  uint64_t before = Exchanges();
  Frames(3);
  EXPECT_EQ(Exchanges() - before, 3u) << "one exchange per time step for all instances and codes";

  Unload(exchange::Layout::Boeing);
  EXPECT_EQ(block.Word(exchange::GaugeId), 0u);
  EXPECT_EQ(Module().fmc.get(), shared);
  EXPECT_EQ(Presence(), 3735928559.0);
  Frame();  // the remaining instance writes its identifier again
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::BoeingGaugeId);

  Unload(exchange::Layout::Boeing);
  EXPECT_EQ(Module().fmc, nullptr);
  EXPECT_EQ(Presence(), 0.0);
  EXPECT_EQ(block.Word(exchange::GaugeId), 0u);
}

// While paused, frames make no exchange at all, so the LEGS flag written meanwhile stays at 1.
TEST_F(CollectorTest, WhileTimeStandsNothingIsPublishedOrHandled) {
  Load(exchange::Layout::Boeing);
  Frame();
  simulation_.SetPaused(true);
  Put(eb::LegsFlag, 1);
  uint64_t before = Exchanges();
  Frames(5);
  EXPECT_EQ(Exchanges(), before);
  EXPECT_EQ(block.Byte(eb::LegsFlag), 1);

  // Time that goes back waits until it passes the last step's time.
  simulation_.SetPaused(false);
  double last = simulation_.TimeSeconds();
  simulation_.SetTimeSeconds(last - 0.1);
  Frames(2);  // to last - 0.1 + 2/30 < last
  EXPECT_EQ(Exchanges(), before);
  // Four frames in all reach last - 0.1 + 4/30, about last + 0.033. That is past the last step's
  // time, so the step runs, handles LEGS and clears its flag.
  Frames(2);
  EXPECT_EQ(block.Byte(eb::LegsFlag), 0);
  EXPECT_EQ(Boeing().currentPage, fmc::BoeingPage::Legs);
}

TEST_F(CollectorTest, AKeyPressedWhileTheLinkIsDownIsHandledAfterReconnection) {
  Load(exchange::Layout::Boeing);
  Frame();
  StopServing();
  Frame();  // the exchange fails: unlinked
  Put(eb::RteFlag, 1);
  Frames(3);  // reopening fails while nothing serves
  EXPECT_EQ(block.Byte(eb::RteFlag), 1);
  ResumeServing();
  Frame();  // reopened; nothing else happens in this step
  EXPECT_EQ(block.Byte(eb::RteFlag), 1);
  // Only this step exchanges with the service again. So only now is RTE read, the route page
  // opened and the flag cleared.
  Frame();
  EXPECT_EQ(block.Byte(eb::RteFlag), 0);
  EXPECT_EQ(Boeing().currentPage, fmc::BoeingPage::Route);
}

// With nothing serving, the load still builds the FMC but writes no identifier. A character typed
// on the FMC meanwhile reaches the block once the link is back. The status byte stays 0 until a
// load runs while the link is up.
TEST_F(CollectorTest, WithoutTheLinkAtLoadTheGaugeRunsAndReportsNotOperational) {
  StopServing();
  Load(exchange::Layout::Boeing);
  ASSERT_NE(Module().fmc, nullptr);
  EXPECT_EQ(block.Word(exchange::GaugeId), 0u);
  Frame();
  Boeing().OnCharacter('Q');
  ResumeServing();
  Frames(2);  // reconnect, then publish
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::BoeingGaugeId);
  EXPECT_EQ(block.Byte(exchange::GaugeStatus), 0) << "no load found the link up";
  EXPECT_EQ(block.Text(exchange::Scratchpad), "Q");
  Load(exchange::Layout::Boeing);  // a later load that finds it sets the status
  EXPECT_EQ(block.Byte(exchange::GaugeStatus), 1);
}

// On an identifier without a drawing the title and page count stay as set.
constexpr int32_t UndrawnPage = 8;

// A title longer than the 20-byte field is cut at 20 characters, and the page number after the
// field still reads 1/1.
TEST_F(CollectorTest, TheTitleFillsItsFieldAndNeverSpillsIntoThePageNumber) {
  Load(exchange::Layout::Boeing);
  Boeing().currentPage = UndrawnPage;
  struct Case {
    const char* title;
    const char* shown;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
      {"RTE", "RTE"},
  };
  for (const Case& c : cases) {
    fmc::CopyText(Boeing().title, c.title);
    Frame();
    EXPECT_EQ(block.Text(exchange::Title), c.shown);
    EXPECT_EQ(block.Text(eb::PageNumber), "1/1");
  }
  // A full field carries no terminator; a shorter one ends with one and
  // leaves the bytes behind it as they were.
  auto field = block.Bytes(exchange::Title.offset, exchange::Title.width);
  // RTE fills bytes 0 to 2 and its terminator byte 3. Bytes 4 to 19 still hold E through T from
  // the full 20-character title written before it.
  EXPECT_EQ(std::string(field.begin(), field.begin() + 4), std::string("RTE\0", 4));
  EXPECT_EQ(std::string(field.begin() + 4, field.end()), "EFGHIJKLMNOPQRST");
}

// Writing 1 twice to the same flag before a step leaves one set flag, so NEXT PAGE runs once. With
// three pages the index moves to 1, which the next frame publishes as 2/3.
TEST_F(CollectorTest, TheSameKeyTwiceBetweenPublishesIsOnePress) {
  Load(exchange::Layout::Boeing);
  Boeing().currentPage = UndrawnPage;
  Boeing().pageCount = 3;
  Frame();
  Put(eb::NextPageFlag, 1);
  Put(eb::NextPageFlag, 1);
  Frame();
  EXPECT_EQ(Boeing().pageIndex, 1u);
  Frame();
  EXPECT_EQ(block.Text(eb::PageNumber), "2/3");
}

// A step with no key makes one exchange. A typed K adds a second exchange, which zeroes the
// typed-character byte.
TEST_F(CollectorTest, ClearingWritesGoInASecondExchangeOnlyWhenAKeyWasHandled) {
  Load(exchange::Layout::Boeing);
  Frame();
  uint64_t before = Exchanges();
  Frame();
  EXPECT_EQ(Exchanges() - before, 1u);
  Put(eb::TypedChar, 'K');
  before = Exchanges();
  Frame();
  EXPECT_EQ(Exchanges() - before, 2u);
  EXPECT_EQ(block.Byte(eb::TypedChar), 0);
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "K");
}

// The screen a key changed is on the block when the gauge has cleared the
// key, so a client that waits for the clear sees the result at once.
TEST_P(CollectorKindTest, WhatAKeyChangedIsPublishedWithItsClearingWrite) {
  const bool boeing = GetParam() == exchange::Layout::Boeing;
  Load(GetParam());
  if (!boeing) Airbus().currentPage = fmc::AirbusPage::Init;  // the menu's prompt hides the scratchpad
  Frames(2);
  const uint16_t typed = boeing ? eb::TypedChar : ea::TypedChar;
  struct Case {
    uint16_t offset;
    uint8_t value;
    uint32_t field;
    size_t width;
    std::string shown;
  } boeingCases[] =
      {
          {eb::TypedChar, 'K', exchange::Scratchpad.offset, 30, "K"},
          {eb::TypedChar, 'S', exchange::Scratchpad.offset, 30, "KS"},
          {eb::LegsFlag, 1, exchange::Title.offset, 20, "ACT RTE   LEGS"},
          {eb::MenuFlag, 1, exchange::Title.offset, 20, "INIT/REF INDEX"},
      },
    airbusCases[] = {
        {ea::TypedChar, 'K', exchange::Scratchpad.offset, 30, "K"},
        {ea::TypedChar, '7', exchange::Scratchpad.offset, 30, "K7"},
    };
  // After a single frame each press is cleared and its result is already on the block. Title cases
  // read the 20-byte title field and typed cases the 30-byte scratchpad.
  for (const Case& c : boeing ? std::span<const Case>(boeingCases) : std::span<const Case>(airbusCases)) {
    Put(c.offset, c.value);
    Frame();
    EXPECT_EQ(block.Byte(c.offset), 0);
    EXPECT_EQ(block.Text(c.field, c.width), c.shown) << std::hex << c.offset << " " << int(c.value);
  }
  EXPECT_EQ(block.Byte(typed), 0);
}

// Each page key starts from IDENT, so a change of page shows the key's call ran.
TEST_F(CollectorTest, BoeingKeysReachTheirOperations) {
  Load(exchange::Layout::Boeing);
  struct Case {
    uint16_t flag;
    int32_t page;
  } cases[] = {
      {eb::InitRefFlag, fmc::BoeingPage::PosInit},    {eb::MenuFlag, fmc::BoeingPage::InitRefIndex},
      {eb::RteFlag, fmc::BoeingPage::Route},          {eb::LegsFlag, fmc::BoeingPage::Legs},
      {eb::DepArrFlag, fmc::BoeingPage::DepArrIndex}, {eb::ProgFlag, fmc::BoeingPage::Progress},
  };
  for (const Case& c : cases) {
    Boeing().currentPage = fmc::BoeingPage::Ident;
    Put(c.flag, 1);
    Frame();
    EXPECT_EQ(Boeing().currentPage, c.page) << std::hex << c.flag;
    EXPECT_EQ(block.Byte(c.flag), 0);
  }
  Boeing().currentPage = fmc::BoeingPage::InitRefIndex;
  Put(eb::LineSelectFlags + 6, 1);  // 1R
  Frame();
  EXPECT_EQ(Boeing().currentPage, fmc::BoeingPage::DataIndex);
  EXPECT_EQ(block.Byte(eb::LineSelectFlags + 6), 0);

  // With the page count forced to 3, PREV PAGE must leave the index at 2.
  Boeing().currentPage = 9;  // no drawing to set its own page count
  Boeing().pageCount = 3;
  Put(eb::PrevPageFlag, 1);
  Frame();
  EXPECT_EQ(Boeing().pageIndex, 2u);

  Put(eb::TypedChar, 'A');
  Frame();
  // On this layout the typed byte backslash is CLR and '[' is DEL, as bound in the binding's typed
  // keys. DEL on an empty scratchpad turns on delete mode, whose bottom line is the binding's
  // DELETE.
  Put(eb::TypedChar, '\\');  // CLR
  Frame();
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "");
  Put(eb::TypedChar, '[');  // DEL on an empty scratchpad
  Frames(2);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DELETE");
}

// The bottom line follows PublishedText's order: a message wins over delete mode, and delete mode
// wins over the scratchpad.
TEST_F(CollectorTest, TheBottomLineShowsTheMessageFirst) {
  Load(exchange::Layout::Boeing);
  Boeing().OnCharacter('X');
  Boeing().deleteMode = true;
  Boeing().SetMessage("NOT IN DATABASE");
  Frame();
  EXPECT_EQ(block.Text(exchange::Scratchpad), "NOT IN DATABASE");
  Boeing().ClearMessage();
  Frame();
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DELETE");
  Boeing().deleteMode = false;
  Frame();
  EXPECT_EQ(block.Text(exchange::Scratchpad), "X");
}

// Page keys start from AIRPORT INFO so each change of page is visible.
TEST_F(CollectorTest, AirbusKeysReachTheirActions) {
  Load(exchange::Layout::Airbus);
  struct Case {
    uint16_t flag;
    int32_t page;
  } cases[] = {
      {ea::InitFlag, fmc::AirbusPage::Init},       {ea::DirFlag, fmc::AirbusPage::DirectTo},
      {ea::FplnFlag, fmc::AirbusPage::FlightPlan}, {ea::RadNavFlag, fmc::AirbusPage::RadioNav},
      {ea::DataFlag, fmc::AirbusPage::DataIndex},  {ea::McduMenuFlag, fmc::AirbusPage::McduMenu},
  };
  for (const Case& c : cases) {
    Airbus().currentPage = fmc::AirbusPage::AirportInfo;
    Put(c.flag, 1);
    Frame();
    EXPECT_EQ(Airbus().currentPage, c.page) << std::hex << c.flag;
    EXPECT_EQ(block.Byte(c.flag), 0);
  }
  Airbus().currentPage = fmc::AirbusPage::FlightPlan;
  Airbus().flightPlanActive = true;
  Airbus().waypointCount = 7;
  Airbus().flightPlan.assign(7, fmc::FlightPlanWaypoint{});  // F-PLN draws the mirror's records
  // On a seven-waypoint active plan, UP leaves the first shown plan line at 1. DOWN and AIRPORT
  // written together are both taken and cleared in one step.
  Put(ea::UpArrowFlag, 1);
  Frame();
  EXPECT_EQ(Airbus().firstFlightPlanLine, 1u);
  Put(ea::DownArrowFlag, 1);
  Put(ea::AirportFlag, 1);
  Frame();
  EXPECT_EQ(block.Byte(ea::DownArrowFlag), 0);
  EXPECT_EQ(block.Byte(ea::AirportFlag), 0);

  Airbus().currentPage = fmc::AirbusPage::McduMenu;
  Frame();
  // Here '[' is the Airbus CLR byte. On the menu it only removes the prompt and sets no delete
  // mode.
  Put(ea::TypedChar, '[');  // CLR on the menu only takes its prompt away, until the next step
  Frame();
  EXPECT_EQ(block.Text(exchange::Scratchpad), "SELECT DESIRED SYSTEM");
  EXPECT_FALSE(Airbus().IsDeleteMode());
  Airbus().currentPage = fmc::AirbusPage::Init;
  Frame();
  // On INIT the same byte turns on delete mode, shown as DEL. A character typed afterwards goes
  // into the scratchpad while DEL stays on the bottom line.
  Put(ea::TypedChar, '[');
  Frames(2);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DEL");
  Put(ea::TypedChar, 'Z');
  Frames(2);
  EXPECT_TRUE(Airbus().IsDeleteMode());
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DEL");
  EXPECT_EQ(std::string(Airbus().GetScratchpad()), "Z");
}

// The Boeing and Airbus flags share offsets, so the Airbus gauge reads these two writes through
// its own binding, as DOWN and RAD NAV. RAD NAV opens RADIO NAV, and the identifier stays
// Airbus's.
TEST_F(CollectorTest, ABoeingKeyFlagOnAnAirbusGaugeIsNotReadAsBoeing) {
  Load(exchange::Layout::Airbus);
  Frame();
  Put(eb::LineSelectFlags, 1);  // Boeing 1L is the Airbus down arrow
  Put(eb::LegsFlag, 1);         // Boeing LEGS is the Airbus RAD NAV key
  Frame();
  EXPECT_EQ(Airbus().currentPage, fmc::AirbusPage::RadioNav) << "1L on the menu would have opened INIT";
  EXPECT_EQ(block.Byte(eb::LineSelectFlags), 0);
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::AirbusGaugeId);
}

// The menu page's text, prompt and colour codes as published. Colour bytes 0 to 11 are the data
// lines and 12 to 23 the label lines.
TEST_F(CollectorTest, TheAirbusScreenCarriesColourCodesAndScrollIndicators) {
  Load(exchange::Layout::Airbus);
  Frame();
  EXPECT_EQ(block.Text(exchange::Title), "MENU");
  EXPECT_EQ(block.Text(ea::DataLines, ea::DataLineWidth), "<FMC");
  EXPECT_EQ(block.Text(ea::DataLines + ea::DataLineWidth, ea::DataLineWidth), "<ACARS");
  EXPECT_EQ(block.Text(exchange::Scratchpad), "SELECT DESIRED SYSTEM");
  auto colours = block.Bytes(ea::DataColours, 24);
  EXPECT_EQ(colours[0], exchange::Green);
  EXPECT_EQ(colours[1], exchange::White);
  EXPECT_EQ(colours[3], exchange::Green);
  EXPECT_EQ(colours[12], exchange::White);  // label lines

  Airbus().currentPage = fmc::AirbusPage::FlightPlan;
  Airbus().flightPlanActive = true;
  Airbus().waypointCount = 8;
  Airbus().flightPlan.assign(8, fmc::FlightPlanWaypoint{});  // F-PLN draws the mirror's records
  Airbus().firstFlightPlanLine = 1;
  Frame();
  EXPECT_EQ(block.Byte(ea::MoreBelow.offset), 1);
  EXPECT_EQ(block.Byte(ea::MoreAbove.offset), 1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "") << "the prompt goes with the menu";
}

using gauge::testing::FullScreen;

// Every text at its longest and every key pressed, on both layouts.
TEST_P(CollectorKindTest, AFullPublishAndAllKeyReadsFitTheLinkBuffer) {
  // Every flag from the first function key up to the typed character is set at once, and the typed
  // character gets 'A'. Together with a FullScreen page set, this makes one step do the largest
  // publish and the most key reads the layout allows.
  struct {
    exchange::Layout kind;
    uint16_t firstFlag, typedChar;
  } c{GetParam(), GetParam() == exchange::Layout::Boeing ? eb::FunctionKeyFlags : ea::InitFlag,
      GetParam() == exchange::Layout::Boeing ? eb::TypedChar : ea::TypedChar};
  {
    Load(c.kind);
    if (c.kind == exchange::Layout::Boeing) {
      // Swapped in after Load, so the gauge drives a page set it did not create itself.
      Module().fmc = std::make_unique<FullScreen<fmc::BoeingFMC>>();
    } else {
      Module().fmc = std::make_unique<FullScreen<fmc::AirbusFMC>>();
    }
    for (uint16_t flag = c.firstFlag; flag < c.typedChar; ++flag) Put(flag, 1);
    Put(c.typedChar, 'A');
    Frame();
    for (uint16_t flag = c.firstFlag; flag <= c.typedChar; ++flag) EXPECT_EQ(block.Byte(flag), 0) << std::hex << flag;

    const std::string w20(20, 'W'), w30(30, 'W'), w32(32, 'W');
    EXPECT_EQ(block.Text(exchange::Title), w20);
    EXPECT_EQ(block.Text(exchange::Scratchpad), w30);
    if (c.kind == exchange::Layout::Boeing) {
      // pageIndex 1233 shows as 1234, and pageCount 4294967295 is cut to 42949. The ten-character
      // field takes only "1234/42949".
      EXPECT_EQ(block.Text(eb::PageNumber), "1234/42949");
      for (uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(block.Text(eb::DataLines + eb::DataLineWidth * i, eb::DataLineWidth), w20);
        EXPECT_EQ(block.Text(eb::LabelLines + eb::LabelLineWidth * i, eb::LabelLineWidth), w32);
      }
      for (uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(block.Text(eb::CentreLines + eb::CentreLineWidth * k, eb::CentreLineWidth), w20);
      EXPECT_EQ(block.Byte(eb::Row1Highlight.offset), 0);
    } else {
      for (uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(block.Text(ea::DataLines + ea::DataLineWidth * i, ea::DataLineWidth), w20);
        EXPECT_EQ(block.Text(ea::LabelLines + ea::LabelLineWidth * i, ea::LabelLineWidth), w32);
      }
      auto colours = block.Bytes(ea::DataColours, 24);
      for (uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(colours[i], exchange::Amber);
        EXPECT_EQ(colours[12 + i], exchange::Cyan);
      }
    }
  }
}

// The Boeing load builds the FMC, so the Airbus gauge loaded beside it neither writes its
// identifier nor frees the FMC when it unloads.
TEST_F(CollectorTest, AGaugeOfTheOtherKindNeverDrivesOrDestroysTheFmc) {
  Load(exchange::Layout::Boeing);
  Load(exchange::Layout::Airbus);
  Frame();
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::BoeingGaugeId);
  Unload(exchange::Layout::Airbus);
  ASSERT_NE(FmcOfLayout(exchange::Layout::Boeing), nullptr);
  EXPECT_EQ(Presence(), 3735928559.0);
  Frame();
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::BoeingGaugeId);

  // With the Boeing gauges gone, a remaining Airbus gauge gets its own FMC.
  Load(exchange::Layout::Airbus);
  // Once the last Boeing gauge unloads the FMC is freed. Within two frames the waiting Airbus
  // gauge builds its own and publishes its MENU page.
  Unload(exchange::Layout::Boeing);
  EXPECT_EQ(Module().fmc, nullptr);
  Frames(2);
  ASSERT_NE(FmcOfLayout(exchange::Layout::Airbus), nullptr);
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::AirbusGaugeId);
  EXPECT_EQ(block.Text(exchange::Title), "MENU");
}

// The Boeing gauge's row 1 highlight is the Airbus layout's typed
// character: a Boeing unit on LEGS unloaded, then an Airbus one loaded, must
// not find a key waiting.
TEST_F(CollectorTest, AnAirbusUnitLoadedAfterABoeingOneTypesNothingLeftOver) {
  Load(exchange::Layout::Boeing);
  // This byte is both the Boeing row 1 highlight and the Airbus typed character, so the Boeing
  // unload must zero it.
  Put(eb::Row1Highlight.offset, 1);  // as LEGS publishes it
  Unload(exchange::Layout::Boeing);
  EXPECT_EQ(block.Byte(eb::Row1Highlight.offset), 0);

  Load(exchange::Layout::Airbus);
  Frame();
  // 0x01 and 0x1F are control characters. The Airbus binding ignores those, so each is cleared
  // from the block without being typed, while a space is typed as usual.
  for (uint8_t leftover : {uint8_t{0x01}, uint8_t{0x1F}}) {
    Put(ea::TypedChar, leftover);
    Frame();
    EXPECT_STREQ(Airbus().GetScratchpad(), "") << int{leftover};
    EXPECT_EQ(block.Byte(ea::TypedChar), 0) << "taken away: " << int{leftover};
  }
  Put(ea::TypedChar, ' ');
  Frame();
  EXPECT_STREQ(Airbus().GetScratchpad(), " ");
}

TEST_F(CollectorTest, TheRunningModuleLogsNothing) {
  // The third argument makes setenv overwrite any existing value. Even with debug output turned
  // on, a load, frames, a lost link and an unload must write nothing to stderr.
  setenv("KESTRANE_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
  Load(exchange::Layout::Airbus);
  Frames(2);
  StopServing();
  Frames(2);
  ResumeServing();
  Unload(exchange::Layout::Airbus);
  std::string logged = ::testing::internal::GetCapturedStderr();
  unsetenv("KESTRANE_DEBUG_OUTPUT");
  EXPECT_EQ(logged, "");
}

}  // namespace
}  // namespace gauge::testing
