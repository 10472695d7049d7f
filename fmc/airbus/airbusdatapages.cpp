// The Airbus set's colours on the shared pages, and its additions to the
// route creation and the waypoint page.
#include "fmc/airbus/airbusfmc.h"
#include "fmc/airbus/airbuslines.h"

namespace fmc {
void AirbusFMC::PaintData(std::initializer_list<uint32_t> rows, uint32_t colour) {
  for (uint32_t row : rows) {
    if (row < dataLines.size()) dataLines[row].colour = colour;
  }
}

void AirbusFMC::PaintLabels(std::initializer_list<uint32_t> rows, uint32_t colour) {
  for (uint32_t row : rows) {
    if (row < labelLines.size()) labelLines[row].colour = colour;
  }
}

// A new route starts the F-PLN list at its top.
void AirbusFMC::CreateRoute() {
  FMC::CreateRoute();
  firstFlightPlanLine = 0;
  lowestFirstLine = 0;
}

void AirbusFMC::ShowWaypointPage(uint32_t index) {
  FMC::ShowWaypointPage(index);
  listOffset = 0;
}

void AirbusFMC::DrawDataIndexPage() {
  FMC::DrawDataIndexPage();
  PaintData({k1L, k2L, k3L, k4L, k6L}, White);
  PaintData({k4R}, Cyan);
}

void AirbusFMC::DrawNavaidPage() {
  FMC::DrawNavaidPage();
  PaintLabels({k1L, k4L, k4R}, White);
  PaintData({k6L}, White);
  PaintData({k1L, k4L, k4R}, Cyan);
}

void AirbusFMC::DrawAirportPage() {
  FMC::DrawAirportPage();
  PaintLabels({k1L, k4L, k4R}, White);
  PaintData({k5L, k6L, k5R}, White);
  PaintData({k1L, k4L, k4R}, Cyan);
}

void AirbusFMC::DrawRunwaysPage() {
  FMC::DrawRunwaysPage();
  PaintData({k6L}, White);
  PaintLabels({k2L, k3L, k4L, k5L, k6L}, Cyan);
  PaintData({k1L, k2L, k3L, k4L, k5L, k1R, k2R, k3R, k4R, k5R}, Cyan);
}

void AirbusFMC::DrawComsPage() {
  FMC::DrawComsPage();
  PaintData({k6L}, White);
  PaintData({k1L, k2L, k3L, k4L, k5L, k1R, k2R, k3R, k4R, k5R}, Cyan);
}

}  // namespace fmc
