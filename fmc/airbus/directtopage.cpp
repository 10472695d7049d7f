// DIR: direct to a typed waypoint on line 1 or to one of the listed ones
// below it.
#include <algorithm>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {

void AirbusFMC::DrawDirectToPage() {
  CopyText(title, "DIR");
  PaintData({Left(1)}, Cyan);
  const uint32_t active = ActiveWaypointIndex();
  if (!flightPlanActive || active >= waypointCount) {
    SetDataLine(Left(1), "NO FPLN");
    return;
  }
  SetDataLine(Left(1), "[   ]");
  // As on F-PLN: from the active leg, even after the plan sequenced while
  // another page was shown.
  KeepActiveLegShown();
  const uint32_t first = firstFlightPlanLine;
  const uint32_t end = std::min(first + FlightPlanLinesShown, waypointCount);
  for (uint32_t i = first + 1; i < end; ++i) {
    const uint32_t row = i - first;  // lines 2..6
    SetDataLine(row, TextOf(flightPlan[i].ident));
    if (i == active) PaintData({row}, White);
  }
}

// An empty line 1 looks nothing up.
void AirbusFMC::OnDirectToLsk(uint32_t j) {
  if (!flightPlanActive) return;
  if (j == Left(1)) {
    if (!IsScratchpadEmpty()) DirectToEntry();
    return;
  }
  if (j > Left(6)) return;
  const uint32_t index = firstFlightPlanLine + j;
  if (index < waypointCount) {
    DirectToWaypoint(index);
    // The new leg is what the pilot looks for on F-PLN.
    ShowActiveLeg();
    currentPage = AirbusPage::FlightPlan;
  }
}

}  // namespace fmc
