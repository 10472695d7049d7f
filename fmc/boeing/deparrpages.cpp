// DEP/ARR INDEX chooses an airport; DEPARTURES and ARRIVALS list its runway
// ends with their ILS so the pilot can pick the departure or arrival runway.
#include <algorithm>
#include <optional>
#include <string>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/basepages.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/screenline.h"

namespace fmc {

void BoeingFMC::DrawDepArrIndexPage() {
  BeginSinglePage("DEP/ARR INDEX");
  SetDataLine(Left(1), "<DEP");
  SetDataLine(Right(1), "ARR>");
  SetDataLine(Right(2), "ARR>");
  if (flightPlanActive) {
    CopyText(centreLines[0].text, TextOf(flightPlan[0].ident));
    CopyText(centreLines[1].text, TextOf(flightPlan[waypointCount - 1].ident));
  } else {
    CopyText(centreLines[0].text, "----");
    CopyText(centreLines[1].text, "----");
  }
  SetDataLine(Left(5), "DEP");
  CopyText(centreLines[4].text, "OTHER");
  SetDataLine(Right(5), "ARR");
  SetDataLine(Left(6), "<----");
  SetDataLine(Right(6), "---->");
}

void BoeingFMC::DrawDepArrRunwaysPage() {
  const bool departures = currentPage == BoeingPage::Departures;
  FormatText(title, "%s %s", infoAirport.ident, departures ? "DEPARTURES" : "ARRIVALS");
  SetLabelLine(Left(1), "ILS");
  SetLabelLine(Right(1), "RUNWAYS");
  const uint32_t count = std::min<uint32_t>(infoAirport.runwayCount, MaxRunwayEnds);
  pageCount = count / ListRowCount + 1;
  const uint32_t first = ListRowCount * pageIndex;
  listOffset = first;
  const char* selected = departures ? departureRunway : arrivalRunway;
  uint32_t row = 1;
  for (uint32_t i = first; i < std::min(first + ListRowCount, count); ++i, ++row) {
    const RunwayEnd& end = infoAirport.runways[i];
    if (end.landingAidFrequency > 0.0) {
      FormatText(dataLines[Left(row)].text, "%.3f", end.landingAidFrequency);
    }
    const bool active = std::string_view(end.designation) == selected;
    FormatText(dataLines[Right(row)].text, "%s %s", active ? "<ACT>" : "", end.designation);
  }
  SetLabelLine(Left(6), Dashes);
  SetLabelLine(Right(6), Dashes);
  SetDataLine(Left(6), "<INDEX");
  SetDataLine(Right(6), "ROUTE>");
}

void BoeingFMC::OnDepArrLsk(uint32_t j) {
  if (currentPage == BoeingPage::DepArrIndex) {
    OnDepArrIndexLsk(j);
  } else {
    OnDepArrRunwaysLsk(j);
  }
}

void BoeingFMC::OnDepArrIndexLsk(uint32_t j) {
  switch (j) {
    case Left(1): ShowRunways(PlanAirport(true), BoeingPage::Departures); break;
    case Right(1): ShowRunways(PlanAirport(true), BoeingPage::Arrivals); break;
    case Right(2): ShowRunways(PlanAirport(false), BoeingPage::Arrivals); break;
    case Left(6): LookUpOtherAirport(BoeingPage::Departures); break;
    case Right(6): LookUpOtherAirport(BoeingPage::Arrivals); break;
    default: break;
  }
}

// Only the plan's own airports list runways: none while the plan ends at
// a navaid or its airport has not come from the GPS yet.
void BoeingFMC::ShowRunways(const AirportRecord* airport, int32_t page) {
  if (!airport) return;
  infoAirport = *airport;
  currentPage = page;
}

// The typed ident must name exactly one airport; its runways arrive on a
// later tick and the page changes then.
void BoeingFMC::LookUpOtherAirport(int32_t page) {
  if (IsScratchpadEmpty()) {
    SetMessage("ENTER ICAO");
    return;
  }
  const std::optional<std::string> found = FindAirportExactly(scratchpad);
  if (!found || *found != TextOf(scratchpad)) {
    SetMessage("NOT FOUND");
    return;
  }
  StartAirportInfo(scratchpad, page);
}

// A runway is picked from the list shown, whichever airport that is: after
// ARR of the origin or an OTHER airport the pilot gets the runway on the
// line pressed. The right key of a row picks its runway; the left key picks
// it by its ILS, so only on a row that shows one.
void BoeingFMC::OnDepArrRunwaysLsk(uint32_t j) {
  if (j == Left(6)) {
    currentPage = BoeingPage::InitRefIndex;
    return;
  }
  if (j == Right(6)) {
    currentPage = BoeingPage::Route;
    return;
  }
  const uint32_t index = ListRowCount * pageIndex + RowOfKey(j);
  if (index >= std::min<uint32_t>(infoAirport.runwayCount, MaxRunwayEnds)) return;
  const RunwayEnd end = infoAirport.runways[index];
  if (IsLeftKey(j) && !(end.landingAidFrequency > 0.0)) return;
  if (currentPage == BoeingPage::Departures) {
    CopyText(departureRunway, TextOf(end.designation));
    PublishDepartureRunway(end);
  } else {
    SelectArrivalRunway(end);
  }
  ClearScratchpad();
}

}  // namespace fmc
