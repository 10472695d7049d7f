// The Airbus MCDU's keys: CLR, the line select keys of each page, the arrow
// keys and AIRPORT.
#include <algorithm>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/fixedtext.h"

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

constexpr uint32_t ListLinesShown = 5;  // a list page's rows above "<RETURN"

}  // namespace

void AirbusFMC::OnCharacter(char c) {
  if (TextOf(scratchpad).size() < ScratchpadColumns) FMC::OnCharacter(c);
}

void AirbusFMC::OnLineSelectKey(uint32_t j) { Pages().OnLineSelectKey(*this, currentPage, j); }

// The lists of the other pages join here with the records they show.
bool AirbusFMC::FindScrollList(ScrollList* list) {
  switch (currentPage) {
    case AirbusPage::FlightPlan:
      if (!flightPlanActive) return false;
      *list = ScrollList{&firstFlightPlanLine, lowestFirstLine, waypointCount, FlightPlanLinesShown};
      return true;
    case AirbusPage::WaypointInfo: {
      // Only the airports of the plan list something: their runways.
      bool origin = false;
      if (!ShowsPlanAirport(&origin)) return false;
      const AirportRecord* airport = PlanAirport(origin);
      const uint32_t runways = airport ? airport->runwayCount : 0;
      *list = ScrollList{&listOffset, 0, runways, ListLinesShown};
      return true;
    }
    case AirbusPage::AirportRunways:
      *list = ScrollList{&listOffset, 0, infoAirport.runwayCount, ListLinesShown};
      return true;
    case AirbusPage::AirportComs:
      *list = ScrollList{&listOffset, 0, infoAirport.frequencyCount, ListLinesShown};
      return true;
    case AirbusPage::Multiples:
      *list = ScrollList{&firstListedMultiple, 0, CandidatesKept(), ListLinesShown};
      return true;
    default: return false;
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

}  // namespace fmc
