// The gauge serving a two-unit cockpit: side R's block and key ring opened
// when a client asks, each unit's keys reaching its own page and
// scratchpad, and side R gone with the FMC when the aircraft unloads.
#include <string>
#include <vector>

#include "common/unitside.h"
#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "gauge/testing/keyringpress.h"
#include "gauge/tests/collectorfixture.h"
#include "platform/exchange/keyring.h"
#include "platform/exchange/sideshift.h"

namespace gauge::testing {
namespace {

using common::UnitSide;
using exchange::OnSide;
namespace eb = exchange::boeing;
namespace ea = exchange::airbus;

struct LayoutCase {
  const char* name;
  exchange::Layout layout;
  uint32_t gaugeId;
  const char* pageKey;  // a function key that changes the page
  int32_t page;         // the page it shows
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase Cases[] = {
    {"Boeing", exchange::Layout::Boeing, exchange::BoeingGaugeId, "LEGS", fmc::BoeingPage::Legs},
    {"Airbus", exchange::Layout::Airbus, exchange::AirbusGaugeId, "RAD NAV", fmc::AirbusPage::RadioNav},
};

class TwoUnitsTest : public CollectorTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  uint16_t Send(UnitSide side, const std::vector<std::string>& names) {
    return SendKeyEntries(service_.Space(), KeyEntries(GetParam().layout, names), OnSide(side, exchange::KeyRing));
  }
  void AskForSideR() { Put(exchange::SideRRequest, 1); }
  std::string Title(UnitSide side) { return block.Text(OnSide(side, exchange::Title)); }
  std::string Scratchpad(UnitSide side) { return block.Text(OnSide(side, exchange::Scratchpad)); }
  uint32_t GaugeIdOf(UnitSide side) { return block.Word(OnSide(side, exchange::GaugeId)); }
  fmc::FMC& Fmc() { return *Module().fmc; }
  // Loaded, on a page that shows the scratchpad on both units (the Airbus
  // menu's prompt hides it).
  void LoadBothUnits() {
    Load(GetParam().layout);
    Frame();
    AskForSideR();
    Frame();
    if (GetParam().layout == exchange::Layout::Airbus) {
      for (UnitSide side : {UnitSide::L, UnitSide::R}) {
        ASSERT_EQ(Send(side, {"INIT"}), 1);
      }
    }
    Frame();
  }
};

INSTANTIATE_TEST_SUITE_P(BothKinds, TwoUnitsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TwoUnitsTest, SideROpensWhenAClientAsksAndNotBefore) {
  Load(GetParam().layout);
  Frames(3);
  EXPECT_EQ(GaugeIdOf(UnitSide::L), GetParam().gaugeId);
  EXPECT_EQ(GaugeIdOf(UnitSide::R), 0u) << "no side R for a one-unit cockpit";
  EXPECT_FALSE(Fmc().IsSideOpen(common::UnitSide::R));

  AskForSideR();
  Frame();
  EXPECT_TRUE(Fmc().IsSideOpen(common::UnitSide::R));
  EXPECT_EQ(GaugeIdOf(UnitSide::R), GetParam().gaugeId);
  EXPECT_EQ(block.Byte(exchange::SideRRequest), 0) << "the request answered";
  EXPECT_EQ(Title(UnitSide::R), Title(UnitSide::L)) << "side R starts on the first page, drawn";
  EXPECT_FALSE(Title(UnitSide::R).empty());
}

TEST_P(TwoUnitsTest, EachUnitsKeysReachOnlyItsOwnPageAndScratchpad) {
  LoadBothUnits();
  ASSERT_EQ(Send(UnitSide::L, {"K", "S"}), 2);
  ASSERT_EQ(Send(UnitSide::R, {"1", "2", "3"}), 3);
  Frame();
  EXPECT_EQ(Scratchpad(UnitSide::L), "KS");
  EXPECT_EQ(Scratchpad(UnitSide::R), "123");

  const std::string leftTitle = Title(UnitSide::L);
  const int32_t leftPage = Fmc().currentPage;
  ASSERT_NE(leftPage, GetParam().page);
  ASSERT_EQ(Send(UnitSide::R, {"CLR", GetParam().pageKey}), 2);
  Frame();
  EXPECT_EQ(Fmc().currentPage, leftPage) << "side L's page kept";
  EXPECT_EQ(Title(UnitSide::L), leftTitle);
  EXPECT_EQ(Scratchpad(UnitSide::L), "KS");
  EXPECT_NE(Title(UnitSide::R), leftTitle) << "side R's page published";
  EXPECT_EQ(Scratchpad(UnitSide::R), "12");
  const fmc::SideScope asR(Fmc(), common::UnitSide::R);
  EXPECT_EQ(Fmc().currentPage, GetParam().page);
}

// A client that writes the block's bytes alone works on side R as on L.
TEST_P(TwoUnitsTest, SideRTakesTheBlockBytesAtItsOwnOffsets) {
  LoadBothUnits();
  const uint16_t typed = GetParam().layout == exchange::Layout::Boeing ? eb::TypedChar : ea::TypedChar;
  Put(OnSide(UnitSide::R, typed), 'Q');
  Frame();
  EXPECT_EQ(Scratchpad(UnitSide::R), "Q");
  EXPECT_EQ(block.Byte(OnSide(UnitSide::R, typed)), 0) << "taken";
  EXPECT_EQ(Scratchpad(UnitSide::L), "");
}

TEST_P(TwoUnitsTest, PressesSentBeforeSideROpenedAreDropped) {
  Load(GetParam().layout);
  Frame();
  ASSERT_EQ(Send(UnitSide::R, {"X"}), 1);
  AskForSideR();
  Frame();
  ASSERT_TRUE(Fmc().IsSideOpen(common::UnitSide::R));
  EXPECT_STREQ(Fmc().GetScratchpad(), "");
  const fmc::SideScope asR(Fmc(), common::UnitSide::R);
  EXPECT_STREQ(Fmc().GetScratchpad(), "");
}

TEST_P(TwoUnitsTest, SideRGoesWithTheAircraftAndIsAskedForAfresh) {
  LoadBothUnits();
  ASSERT_EQ(GaugeIdOf(UnitSide::R), GetParam().gaugeId);
  Unload(GetParam().layout);
  EXPECT_EQ(GaugeIdOf(UnitSide::R), 0u);
  EXPECT_EQ(GaugeIdOf(UnitSide::L), 0u);
  EXPECT_EQ(Module().fmc, nullptr);

  Load(GetParam().layout);
  Frames(2);
  EXPECT_FALSE(Fmc().IsSideOpen(common::UnitSide::R)) << "a new FMC has one unit until asked";
  EXPECT_EQ(GaugeIdOf(UnitSide::R), 0u);
  AskForSideR();
  Frame();
  EXPECT_EQ(GaugeIdOf(UnitSide::R), GetParam().gaugeId);
}

// The Boeing row-1 highlight is the Airbus typed character: an A320 loaded
// after a 737 must not read it as a key on either side.
TEST_F(CollectorTest, TheBoeingHighlightIsClearedOnBothSidesAtUnload) {
  Load(exchange::Layout::Boeing);
  Frame();
  Put(exchange::SideRRequest, 1);
  Frame();
  for (UnitSide side : {UnitSide::L, UnitSide::R}) Put(OnSide(side, eb::Row1Highlight.offset), 1);
  Unload(exchange::Layout::Boeing);
  for (UnitSide side : {UnitSide::L, UnitSide::R})
    EXPECT_EQ(block.Byte(OnSide(side, eb::Row1Highlight.offset)), 0) << common::SideLetter(side);
}

}  // namespace
}  // namespace gauge::testing
