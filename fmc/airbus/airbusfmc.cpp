/*
 * Sets up an Airbus unit, starts it on the MCDU MENU page and routes drawing and line select keys
 * through one static page table. The constructor starts the unit and then installs the keyboard
 * hook with this object. SwapUnitState exchanges the common state and then the Airbus part with a
 * parked copy. DrawPage clears the screen, has the table draw the current page, and uses
 * previousPage to clear the menu prompt and to rescale colours only when the page has changed.
 */
#include "fmc/airbus/airbusfmc.h"

#include "fmc/airbus/airbuskeyboardhook.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/keyboardcapture.h"
#include "fmc/core/screenline.h"

namespace fmc {

AirbusFMC::AirbusFMC() {
  StartUnit();
  keyboardHook = InstallKeyboardHook(&AirbusKeyboardProc, this);
}

void AirbusFMC::SwapUnitState() {
  FMC::SwapUnitState();
  // The parked copy is made on the first swap, so the other unit starts from the default
  // AirbusUnitState values, all zero and false.
  if (parkedAirbusUnit_ == nullptr) parkedAirbusUnit_ = std::make_unique<AirbusUnitState>();
  // Casting to AirbusUnitState& swaps only that base's fields: firstFlightPlanLine,
  // lowestFirstLine and airportKeyShowsActive.
  std::swap(static_cast<AirbusUnitState&>(*this), *parkedAirbusUnit_);
}

void AirbusFMC::StartUnit() {
  AllocateScreenLines();
  for (ScreenColour& colour : screenColours) colour.colour = White;
  CopyText(directToName, "T/P");
  CopyText(entrySeparator, "/");
  ClearDataLines();
  ClearLabelLines();
  firstFlightPlanLine = 0;
  lowestFirstLine = 0;
  // previousPage differs from currentPage, so the first DrawPage counts as a page change and
  // applies brightness again; since it is not McduMenu, the message line is left alone.
  previousPage = AirbusPage::Init;
  currentPage = AirbusPage::McduMenu;
  ApplyBrightness();
}

bool AirbusFMC::IsFirstLineHighlighted() { return false; }

void AirbusFMC::ClearLabelLines() { ClearLines(labelLines, White); }

// The menu's prompt lives on the message line; it goes when the menu does.
// Colours are scaled again only when the page changes.
void AirbusFMC::DrawPage() {
  ClearScreen();
  if (previousPage == AirbusPage::McduMenu && currentPage != AirbusPage::McduMenu) ClearMessage();
  Pages().Draw(*this, currentPage);
  if (currentPage != previousPage) ApplyBrightness();
  // This must follow both comparisons above, which read the page shown before this draw.
  previousPage = currentPage;
}

// One row per page; identifier 7 has none and leaves the screen cleared.
const PageTable<AirbusFMC>& AirbusFMC::Pages() {
  using P = AirbusPage;
  using F = AirbusFMC;
  // Rows with a null handler use their jump list instead: on NAVAID, RUNWAYS and COMS, Left(6)
  // returns to DATA INDEX, and on MCDU MENU, Left(1) opens INIT.
  static constexpr PageRow<AirbusFMC> Rows[] = {
      {P::DataIndex, &F::DrawDataIndexPage, &F::OnDataIndexLsk},
      {P::NavaidInfo, &F::DrawNavaidPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::AirportInfo, &F::DrawAirportPage, &F::OnAirportInfoLsk},
      {P::AirportRunways, &F::DrawRunwaysPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::AirportComs, &F::DrawComsPage, nullptr, {{{Left(6), P::DataIndex}}}},
      {P::FlightPlan, &F::DrawFlightPlanPage, &F::OnFlightPlanLsk},
      {P::WaypointInfo, &F::DrawWaypointPage, &F::OnWaypointLsk},
      {P::McduMenu, &F::DrawMcduMenuPage, nullptr, {{{Left(1), P::Init}}}},
      {P::Init, &F::DrawInitPage, &F::OnInitLsk},
      {P::DirectTo, &F::DrawDirectToPage, &F::OnDirectToLsk},
      {P::RadioNav, &F::DrawRadioNavPage, &F::OnRadioNavLsk},
      {P::Multiples, &F::DrawMultiplesPage, &F::OnMultiplesLsk},
  };
  static constexpr PageTable<AirbusFMC> Table{Rows};
  return Table;
}

void AirbusFMC::DrawMcduMenuPage() {
  CopyText(title, "MENU");
  CopyText(dataLines[Left(1)].text, "<FMC");
  dataLines[Left(1)].colour = Green;
  CopyText(dataLines[Left(2)].text, "<ACARS");
  dataLines[Left(2)].colour = White;
  CopyText(dataLines[Left(3)].text, "<AIDS");
  dataLines[Left(3)].colour = White;
  // A message already showing is kept; the prompt is set only when the line is free.
  if (!HasMessage()) SetMessage("SELECT DESIRED SYSTEM");
}

}  // namespace fmc
