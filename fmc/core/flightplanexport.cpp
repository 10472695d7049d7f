// Writing the mirrored route to a flight plan file the simulator loads.
#include <string>

#include "fmc/core/fixedtext.h"
#include "fmc/core/flightplandocument.h"
#include "fmc/core/flightplanfile.h"
#include "fmc/core/fmc.h"

namespace fmc {

bool FMC::ExportFlightPlan() {
  if (!flightPlanActive || waypointCount == 0 || flightPlan.size() < waypointCount) {
    SetMessage("NO ROUTE");
    return false;
  }
  const FlightPlanWaypoint& origin = flightPlan[0];
  const FlightPlanWaypoint& destination = flightPlan[waypointCount - 1];
  const std::string name =
      IsScratchpadEmpty() ? "KSTRN-" + std::string(origin.ident) + " to " + destination.ident : std::string(scratchpad);
  FlightPlanDocumentInput input;
  input.waypoints = std::span<const FlightPlanWaypoint>(flightPlan.data(), waypointCount);
  input.cruiseAltitudeFt = cruiseAltitude;
  input.departureRunway = TextOf(departureRunway);
  input.arrivalRunway = TextOf(arrivalRunway);
  return WriteFlightPlanFile(name, BuildFlightPlanDocument(input));
}

// The pages that offer the export say how it went.
void FMC::ExportFlightPlanAndReport() {
  if (ExportFlightPlan()) {
    ClearScratchpad();
    SetMessage("FPLN EXPORTED");
  } else {
    SetMessage("EXPORT FAILED");
  }
}

}  // namespace fmc
