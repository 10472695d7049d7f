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

void BoeingFMC::OnLineSelectKey(uint32_t j) { Pages().OnLineSelectKey(*this, currentPage, j); }

}  // namespace fmc
