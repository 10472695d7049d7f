// INIT: the route from two airport idents, the flight number, the present
// position, the cost index and the cruise flight level.
#include <optional>
#include <string>
#include <vector>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/screenline.h"
#include "fmc/core/simvars.h"
#include "fmc/core/textformat.h"

namespace fmc {

// The FROM ident stays what it was when the plan starts at the point a
// direct-to made.
void AirbusFMC::RememberRouteIdents() {
  const std::string_view first = TextOf(flightPlan[0].ident);
  if (first != TextOf(directToName)) CopyText(routeFrom, first);
  CopyText(routeTo, TextOf(flightPlan[waypointCount - 1].ident));
}

void AirbusFMC::DrawInitPage() {
  CopyText(title, "INIT");
  PaintData({Left(1), Left(2), Left(3), Left(4), Left(5), Left(6), Right(1), Right(2), Right(3), Right(4), Right(5),
             Right(6)},
            Cyan);
  SetLabelLine(Left(1), "CO RTE");
  SetDataLine(Left(1), "----");
  SetLabelLine(Right(1), "FROM/TO");
  if (flightPlanActive) {
    RememberRouteIdents();
    FormatText(dataLines[Right(1)].text, "%s/%s", routeFrom, routeTo);
  } else {
    SetDataLine(Right(1), "OOOO/OOOO");
    PaintData({Right(1)}, Amber);
  }
  SetLabelLine(Left(2), "ALTN RTE");
  SetDataLine(Left(2), "----");
  SetLabelLine(Right(2), "ALTN");
  SetDataLine(Right(2), "----");
  SetLabelLine(Left(3), "FLT NBR");
  SetDataLine(Left(3), TextOf(flightNumber));
  SetDataLine(Right(3), "ALIGN IRS>");
  PaintData({Right(3)}, Amber);
  const AircraftPosition position = ReadAircraftPosition();
  SetLabelLine(Left(4), "LAT");
  SetDataLine(Left(4), FormatLatitude(position.latitudeDeg));
  SetLabelLine(Right(4), "LON");
  SetDataLine(Right(4), FormatLongitude(position.longitudeDeg));
  SetLabelLine(Left(5), "COST INDEX");
  FormatText(dataLines[Left(5)].text, "%d", costIndex);
  SetLabelLine(Left(6), "CRZ FL");
  FormatText(dataLines[Left(6)].text, "FL%d", cruiseAltitude / 100);
}

void AirbusFMC::OnInitLsk(uint32_t j) {
  switch (j) {
    case Left(1):
    case Left(2): SetMessage("INOP"); return;
    case Right(1): EnterFromTo(); return;
    default: break;
  }
  if (IsScratchpadEmpty()) return;
  const std::optional<int> number = ReadLeadingInt(TextOf(scratchpad));
  switch (j) {
    case Left(3): CopyText(flightNumber, TextOf(scratchpad)); break;
    case Left(5):
      if (number) costIndex = *number;
      break;
    case Left(6):
      // A refused level stays in the scratchpad for correction.
      if (!number) {
        SetMessage("FORMAT ERROR");
        return;
      }
      if (*number <= 0) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      if (!EnterCruiseAltitude(AltitudeFromEntry(*number))) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      break;
    default: return;
  }
  ClearScratchpad();
}

// "KSEA/KPDX": both airports are looked up, the origin first, and the
// route is built when the destination is found. Both must be known before
// anything changes, so a refused entry leaves the plan and its airports.
void AirbusFMC::EnterFromTo() {
  const std::string_view entry = TextOf(scratchpad);
  const size_t slash = entry.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= entry.size()) {
    SetMessage("FORMAT ERROR");
    return;
  }
  const std::string from(entry.substr(0, slash)), to(entry.substr(slash + 1));
  if (FindAirportExactly(from.c_str()) != from) {
    SetMessage("DEP NOT FOUND");
    return;
  }
  if (FindAirportExactly(to.c_str()) != to) {
    SetMessage("ARR NOT FOUND");
    return;
  }
  CopyText(departureAirport.ident, from);
  CopyText(arrivalAirport.ident, to);
  departureAirport.valid = 0;
  arrivalAirport.valid = 0;
  lookUpArrivalAfterDeparture = true;
  activity = ActivityFromAirportEntry;
}

}  // namespace fmc
