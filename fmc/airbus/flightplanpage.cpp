// F-PLN: the plan from the waypoint before the active one, five lines with
// the leg course and distance between them, the destination and the total
// distance on line 6; its left keys insert, delete or open a waypoint.
#include <algorithm>
#include <string>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {
namespace {

constexpr uint32_t ListedWaypoints = 5;
constexpr char DegreeSign = '\xB0';

}  // namespace

// The list never starts above the waypoint before the active one (on the
// first leg that is the origin, not index -1), nor past the plan's last
// waypoint, so a plan shortened meanwhile never shows an empty list.
void AirbusFMC::KeepActiveLegShown() {
  const uint32_t active = ActiveWaypointIndex();
  lowestFirstLine = active > 0 ? active - 1 : 0;
  if (waypointCount > 0) firstFlightPlanLine = std::min(firstFlightPlanLine, waypointCount - 1);
  firstFlightPlanLine = std::max(firstFlightPlanLine, lowestFirstLine);
}

// The list back at the active leg, AIRPORT's next press going to the end.
void AirbusFMC::ShowActiveLeg() {
  firstFlightPlanLine = 0;
  airportKeyShowsActive = false;
  KeepActiveLegShown();
}

// What tells one plan from another: its ends and its description.
std::string AirbusFMC::PlanShown() const {
  if (!flightPlanActive || waypointCount == 0) return {};
  return std::string(TextOf(flightPlan[0].ident)) + "\n" + std::string(TextOf(flightPlan[waypointCount - 1].ident)) +
         "\n" + loadedPlanDescription;
}

// Another plan shows from its active leg, whatever the last one was
// scrolled to.
void AirbusFMC::RefreshFlightPlan() {
  const std::string before = PlanShown();
  FMC::RefreshFlightPlan();
  if (PlanShown() != before) ForEachOpenSide([this] { ShowActiveLeg(); });
}

void AirbusFMC::DrawFlightPlanPage() {
  CopyText(title, "F-PLN");
  if (!flightPlanActive) {
    SetDataLine(Left(1), "NO FPLN");
    return;
  }
  const uint32_t active = ActiveWaypointIndex();
  KeepActiveLegShown();
  const uint32_t n = waypointCount;
  const uint32_t first = firstFlightPlanLine;
  const uint32_t end = std::min(first + ListedWaypoints, n);
  for (uint32_t i = first; i < end; ++i) {
    const uint32_t line = i - first + 1;
    const uint32_t left = Left(line), right = Right(line);
    const uint32_t labelLeft = Left(line + 1), labelRight = Right(line + 1);  // the labels below the line
    const FlightPlanWaypoint& waypoint = flightPlan[i];
    const char* runway = i == 0 ? departureRunway : i == n - 1 ? arrivalRunway : "";
    FormatText(dataLines[left].text, "%s%s", waypoint.ident, runway);
    SetDataLine(right, "---/---");
    if (i == active) PaintData({left, right}, White);
    PaintLabels({labelLeft, labelRight}, i == active ? White : Green);
    if (i + 1 < n) {
      FormatText(labelLines[labelLeft].text, "     %03d%c", static_cast<int>(waypoint.legCourse), DegreeSign);
      const float distanceNm = i + 1 == active ? distanceToActive : waypoint.legDistance;
      FormatText(labelLines[labelRight].text, "%d NM     ", static_cast<int>(distanceNm));
    }
  }
  SetLabelLine(Left(6), "DEST");
  FormatText(dataLines[Left(6)].text, "%s%s", flightPlan[n - 1].ident, arrivalRunway);
  SetLabelLine(Right(6), "TOTAL DIST");
  FormatText(dataLines[Right(6)].text, "%d NM", static_cast<int>(distanceRemaining));
  PaintLabels({Left(6), Right(6)}, White);
  PaintData({Left(6), Right(6)}, White);
  navDisplay.SetCentreIndex(firstFlightPlanLine + 1);
}

// Line 6 shows the destination once the plan fills the list; before that
// it is one more listed waypoint.
void AirbusFMC::OnFlightPlanLsk(uint32_t j) {
  if (!flightPlanActive || j > Left(6)) return;
  const uint32_t n = waypointCount;
  if (j == Left(6) && n >= 5) {
    EnterWaypointAt(n - 1);
    return;
  }
  const uint32_t index = firstFlightPlanLine + j;
  if (index < n) EnterWaypointAt(index);
}

// On the flight plan, AIRPORT shows the end of the plan (or the active
// waypoint when the plan is short), then goes back to the active waypoint.
void AirbusFMC::OnAirportKey() {
  if (currentPage != AirbusPage::FlightPlan) return;
  const uint32_t active = ActiveWaypointIndex();
  if (!airportKeyShowsActive) {
    const uint32_t lastPage = waypointCount > FlightPlanLinesShown ? waypointCount - FlightPlanLinesShown : 0;
    firstFlightPlanLine = std::max(active, lastPage);
    airportKeyShowsActive = true;
  } else {
    ShowActiveLeg();
  }
}

}  // namespace fmc
