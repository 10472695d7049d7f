/*
 * Sets up and resets the Boeing unit, swaps its own state with a parked copy, clears the screen
 * lines and sends page drawing and line select keys through one static table. The constructor runs
 * StartUnit before it installs the keyboard hook. SwapUnitState swaps the base state first and
 * then the BoeingUnitState part. DrawPage clears the whole screen before the table draws the
 * current page.
 */
#include "fmc/boeing/boeingfmc.h"

#include "fmc/boeing/boeingkeyboardhook.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/keyboardcapture.h"
#include "fmc/core/screenline.h"

namespace fmc {

BoeingFMC::BoeingFMC() {
  StartUnit();
  keyboardHook = InstallKeyboardHook(&BoeingKeyboardProc, this);
}

void BoeingFMC::StartUnit() {
  AllocateScreenLines();
  // Six centre lines (half of ScreenLineCount); GetCentreLine returns an empty string for any
  // index past them.
  centreLines.assign(CentreLineCount, ScreenLine{});
  for (ScreenColour& colour : screenColours) colour.colour = LightGreen;
  ClearScreen();
  CopyText(directToName, "T-P");
  CopyText(entrySeparator, "/");
  // Both are set, so the first DrawPage sees no page change.
  previousPage = currentPage = BoeingPage::InitRefIndex;
  ApplyBrightness();
  selectedLegIndex = 0;
}

void BoeingFMC::SwapUnitState() {
  FMC::SwapUnitState();
  // Created on the first swap, so the unit swapped in starts from BoeingUnitState defaults.
  if (parkedBoeingUnit_ == nullptr) parkedBoeingUnit_ = std::make_unique<BoeingUnitState>();
  // The cast limits the swap to the BoeingUnitState members; parkedBoeingUnit_ itself and
  // flightPlanWasActive stay with this object.
  std::swap(static_cast<BoeingUnitState&>(*this), *parkedBoeingUnit_);
}

bool BoeingFMC::IsFirstLineHighlighted() {
  // Needs an active plan of at least three waypoints, with LEGS on its first sub-page.
  return flightPlanActive && currentPage == BoeingPage::Legs && waypointCount > 2 && pageIndex == 0;
}

void BoeingFMC::ClearDataLines() { ClearLines(dataLines, LightGreen); }

void BoeingFMC::ClearLabelLines() { ClearLines(labelLines, LightGreen); }

void BoeingFMC::ClearScreen() {
  ClearDataLines();
  ClearLabelLines();
  ClearLines(centreLines, Green);
}

const char* BoeingFMC::GetCentreLine(uint32_t k) const { return k < centreLines.size() ? centreLines[k].text : ""; }

// The title is not cleared: a page without a drawing keeps the last one.
void BoeingFMC::DrawPage() {
  ClearScreen();
  // Coming to MULTIPLES from another page starts its list at sub-page 0; redrawing while already
  // there keeps the sub-page being paged through.
  if (previousPage != BoeingPage::Multiples && currentPage == BoeingPage::Multiples) pageIndex = 0;
  Pages().Draw(*this, currentPage);
  previousPage = currentPage;
}

void BoeingFMC::BeginSinglePage(const char* pageTitle) {
  pageIndex = 0;
  pageCount = 1;
  CopyText(title, pageTitle);
}

// One row per page; the identifiers without a row have no drawing and
// leave the screen cleared.
const PageTable<BoeingFMC>& BoeingFMC::Pages() {
  using P = BoeingPage;
  using F = BoeingFMC;
  // Rows without a handler take only the listed jumps: on NavaidInfo, Left(6) goes to DataIndex.
  static constexpr PageRow<BoeingFMC> Rows[] = {
      {P::DataIndex, &F::DrawDataIndexPage, &F::OnDataIndexLsk},
      {P::NavaidInfo, &F::DrawNavaidPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::AirportInfo, &F::DrawAirportPage, &F::OnAirportInfoLsk},
      {P::AirportRunways, &F::DrawRunwaysPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::AirportComs, &F::DrawComsPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::Route, &F::DrawRoutePage, &F::OnRouteLsk},
      {P::Progress, &F::DrawProgressPage, nullptr, {{{Left(6), P::InitRefIndex}, {Right(6), P::Route}}}},
      {P::Multiples, &F::DrawMultiplesPage, &F::OnMultiplesLsk},
      {P::InitRefIndex,
       &F::DrawInitRefIndexPage,
       nullptr,
       {{{Left(1), P::Ident}, {Left(2), P::PosInit}, {Left(3), P::PerfInit}, {Right(1), P::DataIndex}}}},
      {P::Ident, &F::DrawIdentPage, nullptr, {{{Left(6), P::InitRefIndex}, {Right(6), P::PosInit}}}},
      {P::PosInit, &F::DrawPosInitPage, nullptr, {{{Left(6), P::InitRefIndex}, {Right(6), P::Route}}}},
      {P::PerfInit, &F::DrawPerfInitPage, &F::OnPerfInitLsk},
      {P::Legs, &F::DrawLegsPage, &F::OnLegsLsk},
      {P::DepArrIndex, &F::DrawDepArrIndexPage, &F::OnDepArrLsk},
      {P::Departures, &F::DrawDepArrRunwaysPage, &F::OnDepArrLsk},
      {P::Arrivals, &F::DrawDepArrRunwaysPage, &F::OnDepArrLsk},
  };
  static constexpr PageTable<BoeingFMC> Table{Rows};
  return Table;
}

}  // namespace fmc
