// The waypoint page opened from an F-PLN line: the runways of the origin or
// destination to choose the departure or arrival runway from, or the
// frequency and position of an en-route waypoint.
#include <algorithm>
#include <string>

#include "common/units.h"
#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/screenline.h"
#include "fmc/core/textformat.h"

namespace fmc {

namespace {

constexpr uint32_t ListedRunways = 5;

// The same facility: kind, region and ident, whatever blanks pad the keys.
bool SameFacility(std::string_view a, std::string_view b) {
  return IcaoKind(a) == IcaoKind(b) && IcaoRegion(a) == IcaoRegion(b) && IcaoIdent(a) == IcaoIdent(b);
}

}  // namespace

bool AirbusFMC::ShowsPlanAirport(bool* origin) const {
  if (!flightPlanActive || waypointCount == 0) return false;
  *origin = infoWaypointIndex == 0;
  return *origin || infoWaypointIndex == waypointCount - 1;
}

// The navaid record is the last one looked up, for whatever page; it tells
// this waypoint's frequency only when it is this waypoint's.
bool AirbusFMC::KnowsFrequencyOf(const FlightPlanWaypoint& waypoint) const {
  return navaidInfo.valid != 0 && SameFacility(TextOf(navaidInfo.icao), TextOf(waypoint.icao));
}

void AirbusFMC::DrawWaypointPage() {
  bool origin = false;
  if (ShowsPlanAirport(&origin)) {
    DrawPlanAirportRunways(origin);
  } else if (flightPlanActive && infoWaypointIndex < waypointCount) {
    const FlightPlanWaypoint& waypoint = flightPlan[infoWaypointIndex];
    const char kind = IcaoKind(TextOf(waypoint.icao));
    if ((kind == 'V' || kind == 'N') && KnowsFrequencyOf(waypoint)) {
      SetLabelLine(Left(1), "FREQ");
      FormatText(dataLines[Left(1)].text, "%.3f", navaidInfo.frequency);
    }
    SetLabelLine(Left(4), "LAT");
    SetDataLine(Left(4), FormatLatitude(waypoint.latitude));
    SetLabelLine(Right(4), "LON");
    SetDataLine(Right(4), FormatLongitude(waypoint.longitude));
    PaintLabels({Left(1), Left(4), Right(4)}, White);
    PaintData({Left(1), Left(4), Right(4)}, Cyan);
  }
  SetDataLine(Left(6), "<RETURN");
  PaintData({Left(6)}, White);
}

// An end that is no airport, or whose airport the GPS has not sent yet,
// lists nothing.
void AirbusFMC::DrawPlanAirportRunways(bool origin) {
  FormatText(title, "%s %s", flightPlan[infoWaypointIndex].ident, origin ? "DEPARTURE" : "ARRIVAL");
  const AirportRecord* found = PlanAirport(origin);
  if (!found) return;
  const AirportRecord& airport = *found;
  const uint32_t count = std::min<uint32_t>(airport.runwayCount, MaxRunwayEnds);
  const uint32_t end = std::min(listOffset + ListedRunways, count);
  for (uint32_t k = listOffset; k < end; ++k) {
    const RunwayEnd& runway = airport.runways[k];
    const uint32_t row = k - listOffset + 1;
    FormatText(dataLines[Left(row)].text, "<RW%s", runway.designation);
    // The label below the line.
    FormatText(labelLines[Left(row + 1)].text, "  %.0fm (%.0fft)", runway.length, runway.length * common::FeetPerMetre);
    PaintData({Left(row)}, Cyan);
    PaintLabels({Left(row + 1)}, Cyan);
    if (runway.landingAidName[0] != '\0') {
      FormatText(dataLines[Right(row)].text, "%s %.3f", runway.landingAidName, runway.landingAidFrequency);
      PaintData({Right(row)}, Cyan);
    }
  }
}

// A key on either side of a runway's line chooses that runway.
void AirbusFMC::OnWaypointLsk(uint32_t j) {
  if (j == Left(6)) {
    const bool fromData = requestKind == RequestVorInfo || requestKind == RequestNdbInfo;
    currentPage = fromData ? AirbusPage::DataIndex : AirbusPage::FlightPlan;
    return;
  }
  bool origin = false;
  if (!ShowsPlanAirport(&origin)) return;
  const uint32_t row = RowOfKey(j);
  if (row >= ListedRunways) return;
  const AirportRecord* airport = PlanAirport(origin);
  const uint32_t index = listOffset + row;
  if (!airport || index >= std::min<uint32_t>(airport->runwayCount, MaxRunwayEnds)) return;
  const RunwayEnd runway = airport->runways[index];
  if (origin) {
    CopyText(departureRunway, TextOf(runway.designation));
    PublishDepartureRunway(runway);
  } else {
    SelectArrivalRunway(runway);
  }
  currentPage = AirbusPage::FlightPlan;
}

}  // namespace fmc
