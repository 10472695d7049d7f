#include "fmc/boeing/boeingfmc.h"

#include "fmc/boeing/boeingkeyboardhook.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/keyboardcapture.h"

namespace fmc {

BoeingFMC::BoeingFMC() {
  AllocateScreenLines();
  centreLines.assign(kCentreLineCount, ScreenLine{});
  for (ScreenColour& colour : screenColours) colour.colour = kLightGreen;
  ClearScreen();
  CopyText(directToName, "T-P");
  CopyText(entrySeparator, "/");
  previousPage = currentPage = BoeingPage::InitRefIndex;
  ApplyBrightness();
  selectedLegIndex = 0;
  keyboardHook = InstallKeyboardHook(&BoeingKeyboardProc, this);
}

bool BoeingFMC::IsFirstLineHighlighted() {
  return flightPlanActive && currentPage == BoeingPage::Legs && waypointCount > 2 && pageIndex == 0;
}

void BoeingFMC::ClearDataLines() { ClearLines(dataLines, kLightGreen); }

void BoeingFMC::ClearLabelLines() { ClearLines(labelLines, kLightGreen); }

void BoeingFMC::ClearScreen() {
  ClearDataLines();
  ClearLabelLines();
  ClearLines(centreLines, kGreen);
}

const char* BoeingFMC::GetCentreLine(uint32_t k) const {
  return k < centreLines.size() ? centreLines[k].text : "";
}

// The title is not cleared: a page without a drawing keeps the last one.
void BoeingFMC::DrawPage() {
  ClearScreen();
  if (previousPage != BoeingPage::Multiples && currentPage == BoeingPage::Multiples) pageIndex = 0;
  DrawCurrentPage();
  previousPage = currentPage;
}

void BoeingFMC::BeginSinglePage(const char* pageTitle) {
  pageIndex = 0;
  pageCount = 1;
  CopyText(title, pageTitle);
}

// Each page's drawing is added here with the page; until then, and for the
// identifiers that have none, the screen stays cleared.
void BoeingFMC::DrawCurrentPage() {
  switch (currentPage) {
    case BoeingPage::DataIndex: DrawDataIndexPage(); break;
    case BoeingPage::NavaidInfo: DrawNavaidPage(); break;
    case BoeingPage::AirportInfo: DrawAirportPage(); break;
    case BoeingPage::AirportRunways: DrawRunwaysPage(); break;
    case BoeingPage::AirportComs: DrawComsPage(); break;
    case BoeingPage::Route: DrawRoutePage(); break;
    case BoeingPage::Progress: DrawProgressPage(); break;
    case BoeingPage::Multiples: DrawMultiplesPage(); break;
    case BoeingPage::InitRefIndex: DrawInitRefIndexPage(); break;
    case BoeingPage::Ident: DrawIdentPage(); break;
    case BoeingPage::PosInit: DrawPosInitPage(); break;
    case BoeingPage::PerfInit: DrawPerfInitPage(); break;
    case BoeingPage::Legs: DrawLegsPage(); break;
    case BoeingPage::DepArrIndex: DrawDepArrIndexPage(); break;
    case BoeingPage::Departures:
    case BoeingPage::Arrivals: DrawDepArrRunwaysPage(); break;
    default:
      break;
  }
}

}  // namespace fmc
