// The Airbus set's colours on the shared pages, and its additions to the
// route creation and the waypoint page.
#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/screenline.h"

namespace fmc {
// Rows at or past the end of dataLines are skipped, so a row the page lacks leaves the screen
// unchanged instead of writing out of range.
void AirbusFMC::PaintData(std::initializer_list<uint32_t> rows, uint32_t colour) {
  for (uint32_t row : rows) {
    if (row < dataLines.size()) dataLines[row].colour = colour;
  }
}

// Labels are bounded the same way, by labelLines' own size.
void AirbusFMC::PaintLabels(std::initializer_list<uint32_t> rows, uint32_t colour) {
  for (uint32_t row : rows) {
    if (row < labelLines.size()) labelLines[row].colour = colour;
  }
}

// A new route starts the F-PLN list at its top.
void AirbusFMC::CreateRoute() {
  FMC::CreateRoute();
  // Both are set after the base call, so they are zero whatever it left.
  firstFlightPlanLine = 0;
  lowestFirstLine = 0;
}

void AirbusFMC::ShowWaypointPage(uint32_t index) {
  FMC::ShowWaypointPage(index);
  // The list offset is zeroed after the base call, whatever index was shown.
  listOffset = 0;
}

void AirbusFMC::DrawDataIndexPage() {
  FMC::DrawDataIndexPage();
  // Each paint follows the base draw, so it recolours the lines that draw left.
  PaintData({Left(1), Left(2), Left(3), Left(4), Left(6)}, White);
  PaintData({Right(4)}, Cyan);
}

void AirbusFMC::DrawNavaidPage() {
  FMC::DrawNavaidPage();
  PaintLabels({Left(1), Left(4), Right(4)}, White);
  PaintData({Left(6)}, White);
  // On these three rows the label is white and its value cyan.
  PaintData({Left(1), Left(4), Right(4)}, Cyan);
}

void AirbusFMC::DrawAirportPage() {
  FMC::DrawAirportPage();
  PaintLabels({Left(1), Left(4), Right(4)}, White);
  PaintData({Left(5), Left(6), Right(5)}, White);
  PaintData({Left(1), Left(4), Right(4)}, Cyan);
}

void AirbusFMC::DrawRunwaysPage() {
  FMC::DrawRunwaysPage();
  PaintData({Left(6)}, White);
  PaintLabels({Left(2), Left(3), Left(4), Left(5), Left(6)}, Cyan);
  // Row six's data stays white; these ten rows hold no Left(6).
  PaintData({Left(1), Left(2), Left(3), Left(4), Left(5), Right(1), Right(2), Right(3), Right(4), Right(5)}, Cyan);
}

void AirbusFMC::DrawComsPage() {
  FMC::DrawComsPage();
  PaintData({Left(6)}, White);
  PaintData({Left(1), Left(2), Left(3), Left(4), Left(5), Right(1), Right(2), Right(3), Right(4), Right(5)}, Cyan);
}

}  // namespace fmc
