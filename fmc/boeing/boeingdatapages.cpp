// The Boeing set's additions to the shared pages: the arrival ILS and
// autotune on DATA, sub-pages over the runway and frequency lists, and the
// tick's reset of the RTE boxes.
#include <cstdio>
#include <string>
#include <string_view>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {
namespace {

constexpr uint32_t ListItemsPerPage = 5;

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

// Only the entry leaves the scratchpad: keys typed after the origin's key
// but in the same step (a quick typist, a burst from the key ring) stay.
void BoeingFMC::OnFromAirportEntry() {
  FMC::OnFromAirportEntry();
  if (activity != ActivityFromAirportCheck || currentPage != BoeingPage::Route) return;
  const std::string_view entry = TextOf(departureAirport.ident);
  const std::string_view typed = TextOf(scratchpad);
  if (typed.starts_with(entry)) CopyText(scratchpad, std::string(typed.substr(entry.size())));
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
  SetLabelLine(Right(1), "ARRIVAL ILS");
  if (ilsFrequencyMHz > 0.0f) {
    std::snprintf(text, sizeof text, "%.3f", ilsFrequencyMHz);
    SetDataLine(Right(1), text);
  } else {
    SetDataLine(Right(1), "---.---");
  }
  SetLabelLine(Right(2), "ILS COURSE");
  if (ilsCourseDeg >= 0) {
    std::snprintf(text, sizeof text, "%d", ilsCourseDeg);
    SetDataLine(Right(2), text);
  } else {
    SetDataLine(Right(2), "---");
  }
  SetLabelLine(Left(6), "EXPORT");
  SetDataLine(Left(6), "<FPLN");
  SetLabelLine(Right(6), "AUTOTUNE");
  SetDataLine(Right(6), autoTuneArmed ? "ON" : "OFF");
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
    case Right(1): {
      const double frequency = ReadLeadingDouble(scratchpad).value_or(0.0);
      if (frequency >= 108.0 && frequency < 118.0) {
        ilsFrequencyMHz = static_cast<float>(frequency);
        ClearScratchpad();
      } else {
        SetMessage("ENTRY OUT OF RANGE");
      }
      break;
    }
    case Right(2): {
      const int course = ReadLeadingInt(scratchpad).value_or(-1);
      if (course >= 0 && course <= 360) {
        ilsCourseDeg = course % 360;
        ClearScratchpad();
      } else {
        SetMessage("ENTRY OUT OF RANGE");
      }
      break;
    }
    case Right(6): ToggleAutoTune(); break;
    default: FMC::OnDataIndexLsk(j); break;
  }
}

void BoeingFMC::OnAirportInfoLsk(uint32_t j) {
  switch (j) {
    case Left(5):
      currentPage = BoeingPage::AirportRunways;
      pageIndex = 0;
      break;
    case Left(6): currentPage = BoeingPage::DataIndex; break;
    case Right(5):
      currentPage = BoeingPage::AirportComs;
      pageIndex = 0;
      break;
    default: break;
  }
}

}  // namespace fmc
