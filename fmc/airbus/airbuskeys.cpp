// The Airbus MCDU's keys: CLR, the line select keys of each page, the arrow
// keys and AIRPORT.
#include <algorithm>

#include "fmc/airbus/airbusfmc.h"

namespace fmc {

// CLR also does what the Boeing DEL key does on an empty scratchpad.
void AirbusFMC::OnClear() {
  if (HasMessage()) {
    ClearMessage();
  } else if (!IsScratchpadEmpty()) {
    RemoveLastScratchpadChar();
  } else {
    deleteMode = !deleteMode;
  }
}

namespace {

constexpr uint32_t kFlightPlanLinesShown = 6;  // half the screen
constexpr uint32_t kListLinesShown = 5;        // a list page's rows above "<RETURN"

}  // namespace

void AirbusFMC::OnLineSelectKey(uint32_t j) { Pages().OnLineSelectKey(*this, currentPage, j); }

// The lists of the other pages join here with the records they show.
bool AirbusFMC::FindScrollList(ScrollList* list) {
  switch (currentPage) {
    case AirbusPage::FlightPlan:
      if (!flightPlanActive) return false;
      *list = ScrollList{&firstFlightPlanLine, lowestFirstLine, waypointCount, kFlightPlanLinesShown};
      return true;
    case AirbusPage::WaypointInfo: {
      // Only the airports of the plan list something: their runways.
      const bool origin = infoWaypointIndex == 0;
      const bool destination = waypointCount > 0 && infoWaypointIndex == waypointCount - 1;
      if (!origin && !destination) return false;
      const uint32_t runways = origin ? departureAirport.runwayCount : arrivalAirport.runwayCount;
      *list = ScrollList{&listOffset, 0, runways, kListLinesShown};
      return true;
    }
    case AirbusPage::AirportRunways:
      *list = ScrollList{&listOffset, 0, infoAirport.runwayCount, kListLinesShown};
      return true;
    case AirbusPage::AirportComs:
      *list = ScrollList{&listOffset, 0, infoAirport.frequencyCount, kListLinesShown};
      return true;
    case AirbusPage::Multiples:
      *list = ScrollList{&firstListedMultiple, 0, static_cast<uint32_t>(std::max(candidateCount, 0)),
                         kListLinesShown};
      return true;
    default:
      return false;
  }
}

bool AirbusFMC::HasMoreBelow() {
  ScrollList list{};
  return FindScrollList(&list) && *list.first + list.shownCount < list.itemCount;
}

bool AirbusFMC::HasMoreAbove() {
  ScrollList list{};
  return FindScrollList(&list) && list.lowestFirst < *list.first;
}

// Moves exactly when HasMoreBelow says it can.
void AirbusFMC::OnUpArrow() {
  ScrollList list{};
  if (FindScrollList(&list) && *list.first + list.shownCount < list.itemCount) ++*list.first;
}

// Moves exactly when HasMoreAbove says it can.
void AirbusFMC::OnDownArrow() {
  ScrollList list{};
  if (FindScrollList(&list) && list.lowestFirst < *list.first) --*list.first;
}

// On the flight plan, AIRPORT shows the end of the plan (or the active
// waypoint when the plan is short), then goes back to the active waypoint.
void AirbusFMC::OnAirportKey() {
  if (currentPage != AirbusPage::FlightPlan) return;
  auto active = static_cast<int64_t>(gpsLink->Number("FlightPlanActiveWaypoint"));
  if (!airportKeyShowsActive) {
    int64_t lastPage = static_cast<int64_t>(waypointCount) - static_cast<int64_t>(kFlightPlanLinesShown);
    firstFlightPlanLine = static_cast<uint32_t>(std::max<int64_t>({active, lastPage, 0}));
    airportKeyShowsActive = true;
  } else {
    if (active > 0) firstFlightPlanLine = static_cast<uint32_t>(active - 1);
    airportKeyShowsActive = false;
  }
}

}  // namespace fmc
