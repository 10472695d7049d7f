// Which airport records belong to the plan shown.
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"

namespace fmc {

const AirportRecord* FMC::PlanAirport(bool origin) const {
  if (!flightPlanActive || waypointCount == 0) return nullptr;
  const FlightPlanWaypoint& end = flightPlan[origin ? 0 : waypointCount - 1];
  const AirportRecord& record = origin ? departureAirport : arrivalAirport;
  if (record.valid == 0 || !IsAirportWaypoint(end) || TextOf(record.ident) != TextOf(end.ident)) return nullptr;
  return &record;
}

}  // namespace fmc
