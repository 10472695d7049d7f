#include "fmc/airbus/airbusfmc.h"

#include "fmc/airbus/airbuskeyboardhook.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/keyboardcapture.h"

namespace fmc {

AirbusFMC::AirbusFMC() {
  AllocateScreenLines();
  for (ScreenColour& colour : screenColours) colour.colour = kWhite;
  CopyText(directToName, "T/P");
  CopyText(entrySeparator, "/");
  ClearDataLines();
  ClearLabelLines();
  firstFlightPlanLine = 0;
  lowestFirstLine = 0;
  previousPage = AirbusPage::Init;
  currentPage = AirbusPage::McduMenu;
  ApplyBrightness();
  keyboardHook = InstallKeyboardHook(&AirbusKeyboardProc, this);
}

bool AirbusFMC::IsFirstLineHighlighted() { return false; }

void AirbusFMC::ClearLabelLines() { ClearLines(labelLines, kWhite); }

// The menu's prompt lives on the message line; it goes when the menu does.
// Colours are scaled again only when the page changes.
void AirbusFMC::DrawPage() {
  ClearScreen();
  if (previousPage == AirbusPage::McduMenu && currentPage != AirbusPage::McduMenu) ClearMessage();
  DrawCurrentPage();
  if (currentPage != previousPage) ApplyBrightness();
  previousPage = currentPage;
}

// Each page's drawing is added here with the page; until then, and for the
// identifier that has none, the screen stays cleared.
void AirbusFMC::DrawCurrentPage() {
  switch (currentPage) {
    case AirbusPage::McduMenu:
      DrawMcduMenuPage();
      break;
    case AirbusPage::DataIndex: DrawDataIndexPage(); break;
    case AirbusPage::NavaidInfo: DrawNavaidPage(); break;
    case AirbusPage::AirportInfo: DrawAirportPage(); break;
    case AirbusPage::AirportRunways: DrawRunwaysPage(); break;
    case AirbusPage::AirportComs: DrawComsPage(); break;
    default:
      break;
  }
}

void AirbusFMC::DrawMcduMenuPage() {
  CopyText(title, "MENU");
  CopyText(dataLines[0].text, "<FMC");
  dataLines[0].colour = kGreen;
  CopyText(dataLines[1].text, "<ACARS");
  dataLines[1].colour = kWhite;
  CopyText(dataLines[2].text, "<AIDS");
  dataLines[2].colour = kWhite;
  if (!HasMessage()) SetMessage("SELECT DESIRED SYSTEM");
}

}  // namespace fmc
