// The Airbus set's colours on the shared pages, and its additions to the
// route creation and the waypoint page.
#include "fmc/airbus/airbusfmc.h"

namespace fmc {
namespace {

// Rows: 1L..6L are 0..5, 1R..6R are 6..11.
constexpr uint32_t k1L = 0, k2L = 1, k3L = 2, k4L = 3, k5L = 4, k6L = 5;
constexpr uint32_t k1R = 6, k2R = 7, k3R = 8, k4R = 9, k5R = 10;

}  // namespace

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
  PaintData({k1L, k2L, k3L, k4L, k6L}, kWhite);
  PaintData({k4R}, kCyan);
}

void AirbusFMC::DrawNavaidPage() {
  FMC::DrawNavaidPage();
  PaintLabels({k1L, k4L, k4R}, kWhite);
  PaintData({k6L}, kWhite);
  PaintData({k1L, k4L, k4R}, kCyan);
}

void AirbusFMC::DrawAirportPage() {
  FMC::DrawAirportPage();
  PaintLabels({k1L, k4L, k4R}, kWhite);
  PaintData({k5L, k6L, k5R}, kWhite);
  PaintData({k1L, k4L, k4R}, kCyan);
}

void AirbusFMC::DrawRunwaysPage() {
  FMC::DrawRunwaysPage();
  PaintData({k6L}, kWhite);
  PaintLabels({k2L, k3L, k4L, k5L, k6L}, kCyan);
  PaintData({k1L, k2L, k3L, k4L, k5L, k1R, k2R, k3R, k4R, k5R}, kCyan);
}

void AirbusFMC::DrawComsPage() {
  FMC::DrawComsPage();
  PaintData({k6L}, kWhite);
  PaintData({k1L, k2L, k3L, k4L, k5L, k1R, k2R, k3R, k4R, k5R}, kCyan);
}

}  // namespace fmc
