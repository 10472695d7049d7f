// The Boeing CDU's keys: function keys, sub-page keys, CLR, DEL and the
// line select keys of each page.
#include "fmc/boeing/boeingfmc.h"

namespace fmc {

void BoeingFMC::ShowPosInit() { currentPage = BoeingPage::PosInit; }

void BoeingFMC::ShowInitRefIndex() { currentPage = BoeingPage::InitRefIndex; }

void BoeingFMC::ShowRoute() {
  currentPage = BoeingPage::Route;
  pageIndex = 0;
}

void BoeingFMC::ShowLegs() {
  currentPage = BoeingPage::Legs;
  pageIndex = 0;
}

void BoeingFMC::ShowDepArrIndex() {
  currentPage = BoeingPage::DepArrIndex;
  pageIndex = 0;
}

void BoeingFMC::ShowProgress() { currentPage = BoeingPage::Progress; }

// Both wrap around. A page that has not set a count yet stays on its first
// sub-page instead of running off into a huge index.
void BoeingFMC::PreviousPage() {
  if (pageCount == 0) {
    pageIndex = 0;
  } else if (pageIndex == 0) {
    pageIndex = pageCount - 1;
  } else {
    --pageIndex;
  }
}

void BoeingFMC::NextPage() {
  if (pageCount != 0 && pageIndex < pageCount - 1) {
    ++pageIndex;
  } else {
    pageIndex = 0;
  }
}

void BoeingFMC::OnClear() {
  if (HasMessage()) {
    ClearMessage();
    return;
  }
  RemoveLastScratchpadChar();
  selectedLegIndex = 0;
}

void BoeingFMC::OnDelete() {
  if (HasMessage()) {
    ClearMessage();
  } else if (!IsScratchpadEmpty()) {
    ClearScratchpad();
    selectedLegIndex = 0;
  } else {
    deleteMode = !deleteMode;
  }
}

namespace {

constexpr uint32_t k1L = 0, k2L = 1, k3L = 2, k6L = 5, k1R = 6, k6R = 11;

}  // namespace

// The pages' own key handlers join this dispatch with their pages.
void BoeingFMC::OnLineSelectKey(uint32_t j) {
  switch (currentPage) {
    case BoeingPage::DataIndex:
      OnDataIndexLsk(j);
      break;
    case BoeingPage::AirportInfo:
      OnAirportInfoLsk(j);
      break;
    case BoeingPage::Route:
      OnRouteLsk(j);
      break;
    case BoeingPage::Multiples:
      OnMultiplesLsk(j);
      break;
    case BoeingPage::PerfInit:
      OnPerfInitLsk(j);
      break;
    case BoeingPage::Legs:
      OnLegsLsk(j);
      break;
    case BoeingPage::DepArrIndex:
    case BoeingPage::Departures:
    case BoeingPage::Arrivals:
      OnDepArrLsk(j);
      break;
    case BoeingPage::NavaidInfo:
    case BoeingPage::AirportRunways:
    case BoeingPage::AirportComs:
      if (j == k6L) currentPage = BoeingPage::DataIndex;
      break;
    case BoeingPage::Progress:
    case BoeingPage::PosInit:
      if (j == k6L) currentPage = BoeingPage::InitRefIndex;
      if (j == k6R) currentPage = BoeingPage::Route;
      break;
    case BoeingPage::InitRefIndex:
      if (j == k1L) currentPage = BoeingPage::Ident;
      if (j == k2L) currentPage = BoeingPage::PosInit;
      if (j == k3L) currentPage = BoeingPage::PerfInit;
      if (j == k1R) currentPage = BoeingPage::DataIndex;
      break;
    case BoeingPage::Ident:
      if (j == k6L) currentPage = BoeingPage::InitRefIndex;
      if (j == k6R) currentPage = BoeingPage::PosInit;
      break;
    default:
      break;
  }
}

}  // namespace fmc
