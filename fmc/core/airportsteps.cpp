// The request machine's origin and destination steps: find the typed
// airport, fetch its runways and frequencies, publish the chosen runway.
#include <string>

#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/simvars.h"

namespace fmc {

// The ident of the one airport the GPS finds for the typed one (the typed
// ident itself, or the next in order when none is equal); none when it
// finds no airport or several.
std::optional<std::string> FMC::FindAirportExactly(const char* ident) {
  StartIcaoSearch(ident, "A");
  if (IcaoSearchMatchCount() != 1) return std::nullopt;
  return std::string(IcaoIdent(IcaoSearchMatch(0)));
}

void FMC::OnFromAirportEntry() {
  const std::string typed(TextOf(departureAirport.ident));
  const std::optional<std::string> found = FindAirportExactly(typed.c_str());
  if (found) DebugLog("Departure Ariport found : '%s'", found->c_str());
  if (found && *found == typed) {
    // A runway of the former origin is none of the new one.
    ClearRunwayVariables();
    departureRunway[0] = '\0';
    if (gpsLink) gpsLink->RequestAirport(*found);
    activity = ActivityFromAirportCheck;
    return;
  }
  SetMessage("DEP NOT FOUND");
  activity = ActivityIdle;
}

void FMC::OnFromAirportCheck() {
  if (!RequestCompleted() || !gpsLink->AirportResult()) return;
  const AirportRecord& airport = *gpsLink->AirportResult();
  DebugLog("Departure %s located at %.4f / %.4f", airport.ident, airport.latitude, airport.longitude);
  if (IsAircraftOnGround() && !IsNearDepartureAirport(airport.latitude, airport.longitude)) {
    SetMessage("CHECK POSITION");
  }
  departureAirport = airport;
  if (departureRunway[0] != '\0') {
    for (uint32_t i = 0; i < departureAirport.runwayCount; ++i) {
      if (TextOf(departureAirport.runways[i].designation) == TextOf(departureRunway)) {
        PublishDepartureRunway(departureAirport.runways[i]);
      }
    }
  }
  activity = lookUpArrivalAfterDeparture ? ActivityToAirportEntry : ActivityIdle;
  lookUpArrivalAfterDeparture = false;
}

void FMC::OnToAirportEntry() {
  const std::string typed(TextOf(arrivalAirport.ident));
  const std::optional<std::string> found = FindAirportExactly(typed.c_str());
  if (found) DebugLog("Arrival Ariport found : '%s'", found->c_str());
  if (found && *found == typed) {
    // The destination watch asks for its details once the new plan shows.
    CreateRoute();
  } else {
    SetMessage("ARR NOT FOUND");
  }
  activity = ActivityIdle;
}

void FMC::OnToAirportDetails() {
  if (!RequestCompleted() || !gpsLink->AirportResult()) return;
  const AirportRecord& airport = *gpsLink->AirportResult();
  DebugLog("Arrival %s located at %.4f / %.4f", airport.ident, airport.latitude, airport.longitude);
  arrivalAirport = airport;
  if (arrivalRunway[0] != '\0') {
    for (uint32_t i = 0; i < arrivalAirport.runwayCount && i < MaxRunwayEnds; ++i) {
      if (TextOf(arrivalAirport.runways[i].designation) == TextOf(arrivalRunway)) {
        SelectArrivalRunway(arrivalAirport.runways[i]);
      }
    }
  }
  activity = ActivityIdle;
}

}  // namespace fmc
