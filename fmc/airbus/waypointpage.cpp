// The waypoint page opened from an F-PLN line: the runways of the origin or
// destination to choose the departure or arrival runway from, or the
// frequency and position of an en-route waypoint.
#include <algorithm>
#include <string>

#include "common/units.h"
#include "fmc/airbus/airbusfmc.h"
#include "fmc/airbus/airbuslines.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/positionmath.h"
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
      SetLabelLine(k1L, "FREQ");
      FormatText(dataLines[k1L].text, "%.3f", navaidInfo.frequency);
    }
    SetLabelLine(k4L, "LAT");
    SetDataLine(k4L, FormatLatitude(waypoint.latitude));
    SetLabelLine(k4R, "LON");
    SetDataLine(k4R, FormatLongitude(waypoint.longitude));
    PaintLabels({k1L, k4L, k4R}, White);
    PaintData({k1L, k4L, k4R}, Cyan);
  }
  SetDataLine(k6L, "<RETURN");
  PaintData({k6L}, White);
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
    const uint32_t row = k - listOffset;
    FormatText(dataLines[row].text, "<RW%s", runway.designation);
    FormatText(labelLines[row + 1].text, "  %.0fm (%.0fft)", runway.length, runway.length * common::FeetPerMetre);
    PaintData({row}, Cyan);
    PaintLabels({row + 1}, Cyan);
    if (runway.landingAidName[0] != '\0') {
      FormatText(dataLines[row + 6].text, "%s %.3f", runway.landingAidName, runway.landingAidFrequency);
      PaintData({row + 6}, Cyan);
    }
  }
}

// A key on either side of a runway's line chooses that runway.
void AirbusFMC::OnWaypointLsk(uint32_t j) {
  if (j == k6L) {
    const bool fromData = requestKind == RequestVorInfo || requestKind == RequestNdbInfo;
    currentPage = fromData ? AirbusPage::DataIndex : AirbusPage::FlightPlan;
    return;
  }
  bool origin = false;
  if (!ShowsPlanAirport(&origin)) return;
  const uint32_t row = j % 6;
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
