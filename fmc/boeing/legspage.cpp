// ACT RTE LEGS: the legs from the active waypoint on, five per sub-page, and
// the route editing a pilot does there: insert, direct to, delete, close up.
// With a navigation display in plan mode it marks and steps the display's
// centre waypoint.
#include <algorithm>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {

uint32_t BoeingFMC::FirstLegIndex() const { return ListRowCount * pageIndex + ActiveWaypointIndex(); }

void BoeingFMC::DrawLegsPage() {
  CopyText(title, "ACT RTE   LEGS");
  const bool planMode = navDisplay.InPlanMode();
  if (!flightPlanActive) {
    SetDataLine(Left(1), "NO ROUTE");
  } else {
    const uint32_t active = ActiveWaypointIndex();
    const int32_t n = static_cast<int32_t>(waypointCount);
    // The destination is never listed; at least one sub-page even when the
    // active waypoint is the last one.
    const int32_t rows = static_cast<int32_t>(ListRowCount);
    pageCount = n > 2 ? static_cast<uint32_t>(std::max((n - static_cast<int32_t>(active) - 2) / rows + 1, 1)) : 1;
    const uint32_t first = ListRowCount * pageIndex + active;
    firstListedWaypoint = first;
    const uint32_t end = std::min(first + ListRowCount, waypointCount - 1);
    const uint32_t centre = navDisplay.CentreIndex();
    uint32_t row = 1;
    for (uint32_t i = first; i < end; ++i, ++row) {
      SetDataLine(Left(row), TextOf(flightPlan[i].ident));
      SetDataLine(Right(row), "---/-----");
      if (i == 0) continue;
      // The leg into waypoint i is kept on the record before it.
      const FlightPlanWaypoint& leg = flightPlan[i - 1];
      FormatText(labelLines[Left(row)].text, "  %03d%c", static_cast<int>(leg.legCourse), DegreeSign);
      const float distanceNm = i == active ? distanceToActive : leg.legDistance;
      FormatText(labelLines[Right(row)].text, "%d NM      ", static_cast<int>(distanceNm));
      if (planMode && i == centre) CopyText(centreLines[row - 1].text, "<CTR>");
    }
  }
  SetLabelLine(Left(6), Dashes);
  SetLabelLine(Right(6), Dashes);
  SetDataLine(Left(6), "<INDEX");
  if (planMode) SetDataLine(Right(6), "STEP>");
}

void BoeingFMC::OnLegsLsk(uint32_t j) {
  if (j == Left(6)) {
    currentPage = BoeingPage::InitRefIndex;
    return;
  }
  if (j == Right(6)) {
    if (navDisplay.InPlanMode()) StepPlanCentre();
    return;
  }
  if (!IsLeftKey(j)) {
    // Speed and altitude constraints are shown as dashes and not kept.
    if (!IsScratchpadEmpty()) SetMessage("INVALID ENTRY");
    return;
  }
  if (!flightPlanActive || j >= waypointCount - 1) return;
  const uint32_t active = ActiveWaypointIndex();
  const uint32_t p = ListRowCount * pageIndex + active + j;
  if (p >= waypointCount) return;

  if (selectedLegIndex != 0) {
    const uint32_t copied = selectedLegIndex;
    if (p == active) {
      DirectToWaypoint(copied);
    } else if (p < copied) {
      // Close up: the waypoints between drop out and the copied one moves up.
      DeleteWaypoints(p, copied - p);
    }
    ClearScratchpad();
    selectedLegIndex = 0;
  } else if (!IsScratchpadEmpty()) {
    returnPage = currentPage;
    returnPageIndex = pageIndex;
    if (p == active) {
      DirectToEntry();
    } else {
      EnterWaypointAt(p);
    }
  } else if (deleteMode) {
    EnterWaypointAt(p);
  } else {
    selectedLegIndex = p;
    CopyText(scratchpad, TextOf(flightPlan[p].ident));
  }
}

// The centre walks down the waypoints of the sub-page shown and wraps to its
// first line.
void BoeingFMC::StepPlanCentre() {
  const uint32_t first = FirstLegIndex();
  uint32_t centre = navDisplay.CentreIndex();
  if (centre >= first) {
    ++centre;
    if (!(centre < first + ListRowCount && centre + 1 < waypointCount)) centre = first;
  } else {
    centre = first;
  }
  navDisplay.SetCentreIndex(centre);
}

}  // namespace fmc
