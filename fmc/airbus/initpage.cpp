// INIT: the route from two airport idents, the flight number, the present
// position, the cost index and the cruise flight level.
#include <optional>
#include <string>
#include <vector>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/airbus/airbuslines.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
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
  PaintData({k1L, k2L, k3L, k4L, k5L, k6L, k1R, k2R, k3R, k4R, k5R, k6R}, Cyan);
  SetLabelLine(k1L, "CO RTE");
  SetDataLine(k1L, "----");
  SetLabelLine(k1R, "FROM/TO");
  if (flightPlanActive) {
    RememberRouteIdents();
    FormatText(dataLines[k1R].text, "%s/%s", routeFrom, routeTo);
  } else {
    SetDataLine(k1R, "OOOO/OOOO");
    PaintData({k1R}, Amber);
  }
  SetLabelLine(k2L, "ALTN RTE");
  SetDataLine(k2L, "----");
  SetLabelLine(k2R, "ALTN");
  SetDataLine(k2R, "----");
  SetLabelLine(k3L, "FLT NBR");
  SetDataLine(k3L, TextOf(flightNumber));
  SetDataLine(k3R, "ALIGN IRS>");
  PaintData({k3R}, Amber);
  const AircraftPosition position = ReadAircraftPosition();
  SetLabelLine(k4L, "LAT");
  SetDataLine(k4L, FormatLatitude(position.latitudeDeg));
  SetLabelLine(k4R, "LON");
  SetDataLine(k4R, FormatLongitude(position.longitudeDeg));
  SetLabelLine(k5L, "COST INDEX");
  FormatText(dataLines[k5L].text, "%d", costIndex);
  SetLabelLine(k6L, "CRZ FL");
  FormatText(dataLines[k6L].text, "FL%d", cruiseAltitude / 100);
}

void AirbusFMC::OnInitLsk(uint32_t j) {
  switch (j) {
    case k1L:
    case k2L: SetMessage("INOP"); return;
    case k1R: EnterFromTo(); return;
    default: break;
  }
  if (IsScratchpadEmpty()) return;
  const std::optional<int> number = ReadLeadingInt(TextOf(scratchpad));
  switch (j) {
    case k3L: CopyText(flightNumber, TextOf(scratchpad)); break;
    case k5L:
      if (number) costIndex = *number;
      break;
    case k6L:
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
