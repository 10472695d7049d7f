// RTE: origin, destination, departure runway and flight number on the first
// sub-page; the en-route waypoints as VIA/TO pairs on the later ones.
#include <algorithm>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/basepages.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"

namespace fmc {

namespace {

// Waypoint listed on row 1 of a later sub-page (pageIndex 1 and up); the
// origin, index 0, is never listed.
uint32_t FirstRouteWaypoint(uint32_t pageIndex) { return ListRowCount * (pageIndex - 1) + 1; }

}  // namespace

void BoeingFMC::DrawRoutePage() {
  CopyText(title, "RTE");
  // One sub-page for the entries, then five en-route waypoints per sub-page.
  // A plan of fewer than two waypoints lists none.
  pageCount = flightPlanActive && waypointCount >= 2 ? (waypointCount - 2) / ListRowCount + 2 : 2;
  if (pageIndex == 0) {
    DrawRouteEntries();
  } else {
    DrawRouteWaypoints();
  }
  SetDataLine(Right(6), "PERF INIT>");
}

void BoeingFMC::DrawRouteEntries() {
  SetLabelLine(Left(1), "ORIGIN");
  const bool showOrigin = flightPlanActive || departureAirport.valid != 0;
  SetDataLine(Left(1), showOrigin ? TextOf(departureAirport.ident) : Boxes);
  SetLabelLine(Right(1), "DEST");
  const bool showDestination = flightPlanActive || arrivalAirport.valid != 0 || lookUpArrivalAfterDeparture;
  SetDataLine(Right(1), showDestination ? TextOf(arrivalAirport.ident) : Boxes);
  SetLabelLine(Left(2), "CO ROUTE");
  SetDataLine(Left(2), "-----");
  SetLabelLine(Right(2), "FLT NO.");
  SetDataLine(Right(2), TextOf(flightNumber));
  SetLabelLine(Left(3), "RUNWAY");
  SetDataLine(Left(3), TextOf(departureRunway).empty() ? "-----" : TextOf(departureRunway));
  if (flightPlanActive) {
    SetLabelLine(Left(4), "SAVE");
    SetDataLine(Left(4), "<ROUTE");
  }
  SetLabelLine(Right(4), "ROUTE");
  SetDataLine(Right(4), "REQUEST>");
  SetLabelLine(Left(5), Dashes);
  SetLabelLine(Right(5), Dashes);
}

void BoeingFMC::DrawRouteWaypoints() {
  if (!flightPlanActive) {
    SetDataLine(Left(1), "NO ROUTE");
  } else {
    SetLabelLine(Left(1), "VIA");
    SetLabelLine(Right(1), "TO");
    const uint32_t first = FirstRouteWaypoint(pageIndex);
    firstListedWaypoint = first;
    const uint32_t end = std::min(first + ListRowCount, waypointCount - 1);
    uint32_t row = 1;
    for (uint32_t i = first; i < end; ++i, ++row) {
      const FlightPlanWaypoint& waypoint = flightPlan[i];
      SetDataLine(Left(row), TextOf(waypoint.airway).empty() ? "DIRECT" : TextOf(waypoint.airway));
      SetDataLine(Right(row), TextOf(waypoint.ident));
    }
    // The end of the route.
    if (row <= ListRowCount) {
      SetDataLine(Left(row), "-----");
      SetDataLine(Right(row), "-----");
    }
  }
  SetLabelLine(Left(6), Dashes);
  SetLabelLine(Right(6), Dashes);
}

void BoeingFMC::OnRouteLsk(uint32_t j) {
  if (j == Right(6)) {
    currentPage = BoeingPage::PerfInit;
  } else if (pageIndex == 0) {
    OnRouteEntryLsk(j);
  } else {
    OnRouteWaypointLsk(j);
  }
}

void BoeingFMC::OnRouteEntryLsk(uint32_t j) {
  const bool hasEntry = !IsScratchpadEmpty();
  switch (j) {
    case Left(1):
      if (hasEntry) {
        EnterOrigin();
      } else if (departureAirport.valid != 0 && !TextOf(dataLines[Left(1)].text).empty()) {
        CopyText(scratchpad, TextOf(dataLines[Left(1)].text));
      }
      break;
    case Right(1):
      if (hasEntry) {
        CopyText(arrivalAirport.ident, TextOf(scratchpad));
        arrivalAirport.valid = 0;
        // Without an origin found there is no route to build yet (an ident
        // the lookup refused is no origin): the destination waits for one,
        // and the origin's check step builds the route.
        lookUpArrivalAfterDeparture = departureAirport.valid == 0;
        if (lookUpArrivalAfterDeparture) {
          ClearScratchpad();
        } else {
          activity = ActivityToAirportEntry;
        }
      } else if (arrivalAirport.valid != 0 && !TextOf(dataLines[Right(1)].text).empty()) {
        CopyText(scratchpad, TextOf(dataLines[Right(1)].text));
      }
      break;
    case Right(2):
      if (hasEntry) {
        CopyText(flightNumber, TextOf(scratchpad));
        ClearScratchpad();
      }
      break;
    case Left(3):
      if (hasEntry) SelectDepartureRunwayByName();
      break;
    case Left(4):
      if (flightPlanActive) ExportFlightPlanAndReport();
      break;
    case Right(4): SetMessage("INOP"); break;
    default: break;
  }
}

// On a loaded plan a new origin makes a new route from it to the plan's
// destination, as an origin and destination typed together do; an origin
// the GPS does not know then changes nothing. The scratchpad empties once
// the airport is found.
void BoeingFMC::EnterOrigin() {
  if (flightPlanActive) {
    if (FindAirportExactly(scratchpad) != TextOf(scratchpad)) {
      SetMessage("DEP NOT FOUND");
      return;
    }
    CopyText(arrivalAirport.ident, TextOf(flightPlan[waypointCount - 1].ident));
    lookUpArrivalAfterDeparture = true;
  }
  CopyText(departureAirport.ident, TextOf(scratchpad));
  departureAirport.valid = 0;
  activity = ActivityFromAirportEntry;
}

// The typed name must equal a runway end of the origin exactly; the choice
// is published for other gauges as a choice on the DEPARTURES page is.
// With a plan, the origin is the plan's first airport.
void BoeingFMC::SelectDepartureRunwayByName() {
  const AirportRecord* origin = flightPlanActive ? PlanAirport(true) : &departureAirport;
  const uint32_t count = origin ? std::min<uint32_t>(origin->runwayCount, MaxRunwayEnds) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    const RunwayEnd& end = origin->runways[i];
    if (TextOf(end.designation) == TextOf(scratchpad)) {
      CopyText(departureRunway, TextOf(end.designation));
      PublishDepartureRunway(end);
      ClearScratchpad();
      return;
    }
  }
  SetMessage("NOT IN DATABASE");
}

// Both keys of a row address the waypoint shown at its TO (right) side: an
// entry is inserted before it, DEL removes it. Row 6 lists nothing.
void BoeingFMC::OnRouteWaypointLsk(uint32_t j) {
  if (!flightPlanActive || RowOfKey(j) >= ListRowCount) return;
  const uint32_t index = FirstRouteWaypoint(pageIndex) + RowOfKey(j);
  DebugLog("Insertion at index %d", static_cast<int>(index));
  if (index >= waypointCount) return;
  returnPage = currentPage;
  returnPageIndex = pageIndex;
  EnterWaypointAt(index);
}

}  // namespace fmc
