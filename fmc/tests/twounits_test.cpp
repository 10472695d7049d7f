// Two units on one FMC: each side keeps its page, scratchpad, messages and
// entry, the route and the flight data are one, and a look-up's result goes
// to the side that asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/unitside.h"
#include "fmc/tests/support/fmctest.h"
#include "fmc/tests/support/testfiles.h"

namespace fmc::testing {
namespace {

using common::UnitSide;

const std::vector<std::string> TenWaypoints = {"KSEA",  "SEA",   "FOURT", "OLM", "CARRO",
                                               "TOLEE", "KELSO", "COUGA", "BTG", "KPDX"};

// What a key on one side must never change on the other.
struct UnitView {
  int32_t page;
  std::string scratchpad;
  std::string message;
  bool deleteMode;
  bool operator==(const UnitView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const UnitView& view) {
  return out << "page " << view.page << " scratchpad '" << view.scratchpad << "' message '" << view.message
             << "' delete " << view.deleteMode;
}

template <typename Unit>
class TwoUnitsTest : public FmcTest<Unit> {
 protected:
  using FmcTest<Unit>::fmc;
  // Every key of every page includes the ones that export the plan into
  // the user's folder.
  PrivateHome home_;

  // As the gauge runs a side's keys: selected for them, then drawn.
  template <typename F>
  void As(UnitSide side, F keys) {
    SideScope scope(*fmc, side);
    keys();
    fmc->DrawPage();
  }
  UnitView View(UnitSide side) {
    SideScope scope(*fmc, side);
    return {fmc->currentPage, fmc->scratchpad, fmc->messageLine, fmc->deleteMode};
  }
  std::string ScreenAs(UnitSide side) {
    SideScope scope(*fmc, side);
    fmc->DrawPage();
    return this->Screen();
  }
  // The page set's pages with their line select keys, in a walk any unit
  // can take from its first page.
  // The screen but the scratchpad line: what a page shows.
  std::string PageAs(UnitSide side) {
    const std::string screen = ScreenAs(side);
    return screen.substr(0, screen.rfind("\n>"));
  }
  // The page set's pages with their line select keys, in a walk any unit
  // can take from its first page.
  static std::vector<int32_t> Pages();
  static int32_t FlightPlanPage();
  // The key that makes the next line select key delete its waypoint.
  void StartDelete();
  // Removes the waypoint of line 3L on the flight plan page.
  void DeleteLineThree(UnitSide side) {
    As(side, [&] {
      fmc->ClearScratchpad();
      fmc->currentPage = FlightPlanPage();
      fmc->DrawPage();
      StartDelete();
      this->Press("3L");
    });
    this->Settle();
  }
};

template <>
std::vector<int32_t> TwoUnitsTest<BoeingFMC>::Pages() {
  return {BoeingPage::InitRefIndex, BoeingPage::PerfInit, BoeingPage::Route,    BoeingPage::Legs,
          BoeingPage::DepArrIndex,  BoeingPage::Progress, BoeingPage::DataIndex};
}
template <>
std::vector<int32_t> TwoUnitsTest<AirbusFMC>::Pages() {
  return {AirbusPage::McduMenu, AirbusPage::Init,     AirbusPage::FlightPlan,
          AirbusPage::DirectTo, AirbusPage::RadioNav, AirbusPage::DataIndex};
}
template <>
int32_t TwoUnitsTest<BoeingFMC>::FlightPlanPage() {
  return BoeingPage::Legs;
}
template <>
int32_t TwoUnitsTest<AirbusFMC>::FlightPlanPage() {
  return AirbusPage::FlightPlan;
}
template <>
void TwoUnitsTest<BoeingFMC>::StartDelete() {
  fmc->OnDelete();
}
template <>
void TwoUnitsTest<AirbusFMC>::StartDelete() {
  fmc->OnClear();
}

using PageSets = ::testing::Types<BoeingFMC, AirbusFMC>;
TYPED_TEST_SUITE(TwoUnitsTest, PageSets);

TYPED_TEST(TwoUnitsTest, SideRStartsOnTheFirstPageWithNothingOfL) {
  auto& fmc = this->fmc;
  const int32_t firstPage = fmc->currentPage;
  const std::string firstScreen = this->ScreenAs(UnitSide::L);
  EXPECT_FALSE(fmc->IsSideOpen(UnitSide::R));
  this->Open(this->FlightPlanPage());
  this->Type("ABC");

  fmc->OpenSide(UnitSide::R);
  ASSERT_TRUE(fmc->IsSideOpen(UnitSide::R));
  EXPECT_EQ(fmc->SelectedSide(), UnitSide::L);
  EXPECT_EQ(this->View(UnitSide::R), (UnitView{firstPage, "", "", false}));
  EXPECT_EQ(this->ScreenAs(UnitSide::R), firstScreen);
  EXPECT_EQ(this->View(UnitSide::L), (UnitView{this->FlightPlanPage(), "ABC", "", false}));

  // Opening it again keeps what it has.
  this->As(UnitSide::R, [&] { this->Type("XY"); });
  fmc->OpenSide(UnitSide::R);
  EXPECT_EQ(this->View(UnitSide::R).scratchpad, "XY");
}

// Every line select key, CLR and a typed entry on every page of R, with a
// plan loaded: L's page, scratchpad, message and delete mode stay.
TYPED_TEST(TwoUnitsTest, NoKeyOfRChangesTheUnitStateOfL) {
  auto& fmc = this->fmc;
  this->LoadPlan(TenWaypoints);
  this->Settle();
  this->Open(this->FlightPlanPage());
  this->Type("ABC");
  fmc->SetMessage("L MESSAGE");
  const UnitView l = this->View(UnitSide::L);
  fmc->OpenSide(UnitSide::R);

  for (int32_t page : this->Pages()) {
    for (uint32_t key = 0; key < ScreenLineCount; ++key) {
      this->As(UnitSide::R, [&] {
        fmc->currentPage = page;
        fmc->DrawPage();
        this->Type("Z9");
        fmc->OnLineSelectKey(key);
      });
      this->Tick();
      ASSERT_EQ(this->View(UnitSide::L), l) << "page " << page << " key " << key;
      this->As(UnitSide::R, [&] { fmc->OnClear(); });
      this->Settle();
      ASSERT_EQ(this->View(UnitSide::L), l) << "page " << page << " key " << key << " then CLR";
    }
  }
}

// A route edit on one side is on the other's flight plan page at its next
// drawing, whichever side makes it.
TYPED_TEST(TwoUnitsTest, ARouteEditShowsOnTheOtherSide) {
  auto& fmc = this->fmc;
  this->LoadPlan(TenWaypoints);
  this->Settle();
  fmc->OpenSide(UnitSide::R);
  for (UnitSide side : {UnitSide::L, UnitSide::R}) {
    const UnitSide other = side == UnitSide::L ? UnitSide::R : UnitSide::L;
    this->As(UnitSide::L, [&] { fmc->currentPage = this->FlightPlanPage(); });
    this->As(UnitSide::R, [&] { fmc->currentPage = this->FlightPlanPage(); });
    const std::string before = this->PageAs(other);
    this->As(side, [&] {
      this->Type("BTG");
      this->Press("3L");
    });
    this->Settle();
    EXPECT_EQ(this->PlanIdents().size(), TenWaypoints.size() + 1);
    EXPECT_NE(this->PageAs(other), before) << "edit on " << common::SideLetter(side);
    EXPECT_EQ(this->PageAs(other), this->PageAs(side));

    this->DeleteLineThree(side);
    EXPECT_EQ(this->PlanIdents(), TenWaypoints);
    EXPECT_EQ(this->PageAs(other), before);
  }
}

// YKM names several facilities: the list to choose from opens on the side
// that typed it, however many ticks the GPS takes, and the other side keeps
// its page and entry; the choice then shows on both.
TYPED_TEST(TwoUnitsTest, ALookUpAnswersTheSideThatAsked) {
  auto& fmc = this->fmc;
  this->LoadPlan(TenWaypoints);
  this->Settle();
  fmc->OpenSide(UnitSide::R);
  for (UnitSide asker : {UnitSide::R, UnitSide::L}) {
    const UnitSide other = asker == UnitSide::L ? UnitSide::R : UnitSide::L;
    this->As(other, [&] {
      fmc->ClearScratchpad();
      fmc->currentPage = this->FlightPlanPage();
      this->Type("QQ");
    });
    const UnitView otherBefore = this->View(other);
    this->As(asker, [&] {
      fmc->ClearScratchpad();
      fmc->currentPage = this->FlightPlanPage();
      this->Type("YKM");
      this->Press("3L");
    });
    this->Settle();
    EXPECT_EQ(this->View(asker).page, static_cast<int32_t>(BasePage::Multiples));
    EXPECT_EQ(this->View(other), otherBefore);

    this->As(asker, [&] { this->Press("1L"); });
    this->Settle();
    const std::vector<std::string> idents = this->PlanIdents();
    EXPECT_EQ(std::count(idents.begin(), idents.end(), "YKM"), 1);
    this->As(asker, [&] { fmc->currentPage = this->FlightPlanPage(); });
    EXPECT_NE(this->PageAs(other).find("YKM"), std::string::npos);
    EXPECT_EQ(this->PageAs(other), this->PageAs(asker));

    this->DeleteLineThree(asker);
    ASSERT_EQ(this->PlanIdents(), TenWaypoints);
  }
}

class TwoBoeingUnitsTest : public TwoUnitsTest<BoeingFMC> {};

// The cruise altitude is one for both units; a refused entry's message
// stays on the side that typed it.
TEST_F(TwoBoeingUnitsTest, FlightDataIsSharedAndMessagesAreNot) {
  fmc->OpenSide(UnitSide::R);
  As(UnitSide::L, [&] { fmc->currentPage = BoeingPage::PerfInit; });
  As(UnitSide::R, [&] {
    fmc->currentPage = BoeingPage::PerfInit;
    Type("350");
    Press("1R");
  });
  EXPECT_EQ(fmc->cruiseAltitude, 35000);
  EXPECT_NE(ScreenAs(UnitSide::L).find("||35000\n"), std::string::npos);

  As(UnitSide::R, [&] {
    Type("0");
    Press("1R");
  });
  EXPECT_EQ(View(UnitSide::R).message, "INVALID ENTRY");
  EXPECT_EQ(View(UnitSide::L).message, "");
  EXPECT_EQ(fmc->cruiseAltitude, 35000);
}

}  // namespace
}  // namespace fmc::testing
