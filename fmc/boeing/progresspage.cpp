// PROGRESS: where the aircraft comes from, the waypoint it flies to and the
// distance left to it and to the destination.
#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {

void BoeingFMC::DrawProgressPage() {
  char pageTitle[EntryTextSize];
  FormatText(pageTitle, "%s PROGRESS", flightNumber);
  BeginSinglePage(pageTitle);
  if (flightPlanActive) {
    const uint32_t active = ActiveWaypointIndex();
    SetLabelLine(Left(1), "FROM");
    // The GPS may already have sequenced past what the mirror holds.
    if (active > 0 && active < waypointCount) {
      const FlightPlanWaypoint& from = flightPlan[active - 1];
      SetDataLine(Left(1), TextOf(from.ident));
      FormatText(labelLines[Left(2)].text, "%03d", static_cast<int>(from.legCourse));
      SetDataLine(Left(2), TextOf(flightPlan[active].ident));
      SetLabelLine(Right(2), "DTG");
      // Distance to go to the active waypoint, which falls as it is flown.
      FormatText(dataLines[Right(2)].text, "%d", static_cast<int>(distanceToActive));
    }
    SetLabelLine(Left(4), "DEST");
    SetDataLine(Left(4), TextOf(flightPlan[waypointCount - 1].ident));
    SetLabelLine(Right(4), "DTG");
    FormatText(dataLines[Right(4)].text, "%d", static_cast<int>(distanceRemaining));
  }
  SetLabelLine(Left(6), Dashes);
  SetDataLine(Left(6), "<INDEX");
  SetLabelLine(Right(6), Dashes);
  SetDataLine(Right(6), "ROUTE>");
}

}  // namespace fmc
