// The Boeing set's additions to the shared pages: the arrival ILS and
// autotune on DATA, sub-pages over the runway and frequency lists, and the
// tick's reset of the RTE boxes.
#include <cstdio>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/entryparse.h"

namespace fmc {
namespace {

constexpr uint32_t ListItemsPerPage = 5;
constexpr uint32_t k5L = 4, k6L = 5, k1R = 6, k2R = 7, k5R = 10, k6R = 11;

}  // namespace

// A plan that goes away also takes the entered airports off the RTE page.
void BoeingFMC::Update() {
  FMC::Update();
  if (flightPlanWasActive && !flightPlanActive) {
    departureAirport.valid = 0;
    arrivalAirport.valid = 0;
  }
  flightPlanWasActive = flightPlanActive;
}

void BoeingFMC::OnFromAirportEntry() {
  FMC::OnFromAirportEntry();
  if (activity == ActivityFromAirportCheck && currentPage == BoeingPage::Route) ClearScratchpad();
}

// A waypoint chosen among several goes back to the page it was typed on.
void BoeingFMC::AddWaypointFromMultiple(const char* icao) {
  FMC::AddWaypointFromMultiple(icao);
  currentPage = returnPage;
}

void BoeingFMC::DrawDataIndexPage() {
  FMC::DrawDataIndexPage();
  pageIndex = 0;
  pageCount = 1;
  char text[ScreenLineTextSize];
  SetLabelLine(k1R, "ARRIVAL ILS");
  if (ilsFrequencyMHz > 0.0f) {
    std::snprintf(text, sizeof text, "%.3f", ilsFrequencyMHz);
    SetDataLine(k1R, text);
  } else {
    SetDataLine(k1R, "---.---");
  }
  SetLabelLine(k2R, "ILS COURSE");
  if (ilsCourseDeg >= 0) {
    std::snprintf(text, sizeof text, "%d", ilsCourseDeg);
    SetDataLine(k2R, text);
  } else {
    SetDataLine(k2R, "---");
  }
  SetLabelLine(k6L, "EXPORT");
  SetDataLine(k6L, "<FPLN");
  SetLabelLine(k6R, "AUTOTUNE");
  SetDataLine(k6R, autoTuneArmed ? "ON" : "OFF");
}

void BoeingFMC::PageList(uint32_t itemCount) {
  pageCount = itemCount / ListItemsPerPage + 1;
  listOffset = ListItemsPerPage * pageIndex;
}

void BoeingFMC::DrawRunwaysPage() {
  PageList(infoAirport.runwayCount);
  FMC::DrawRunwaysPage();
}

void BoeingFMC::DrawComsPage() {
  PageList(infoAirport.frequencyCount);
  FMC::DrawComsPage();
}

void BoeingFMC::OnDataIndexLsk(uint32_t j) {
  switch (j) {
    case k1R: {
      const double frequency = ReadLeadingDouble(scratchpad).value_or(0.0);
      if (frequency >= 108.0 && frequency < 118.0) {
        ilsFrequencyMHz = static_cast<float>(frequency);
        ClearScratchpad();
      } else {
        SetMessage("ENTRY OUT OF RANGE");
      }
      break;
    }
    case k2R: {
      const int course = ReadLeadingInt(scratchpad).value_or(-1);
      if (course >= 0 && course <= 360) {
        ilsCourseDeg = course % 360;
        ClearScratchpad();
      } else {
        SetMessage("ENTRY OUT OF RANGE");
      }
      break;
    }
    case k6R: ToggleAutoTune(); break;
    default: FMC::OnDataIndexLsk(j); break;
  }
}

void BoeingFMC::OnAirportInfoLsk(uint32_t j) {
  switch (j) {
    case k5L:
      currentPage = BoeingPage::AirportRunways;
      pageIndex = 0;
      break;
    case k6L: currentPage = BoeingPage::DataIndex; break;
    case k5R:
      currentPage = BoeingPage::AirportComs;
      pageIndex = 0;
      break;
    default: break;
  }
}

}  // namespace fmc
