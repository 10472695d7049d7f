// Page identifiers the base pages and steps set; the page sets share them
// (Boeing and Airbus number these pages alike).
#pragma once

#include <cstdint>

namespace fmc {

struct BasePage {
  enum : int32_t {
    DataIndex = 0,
    FlightPlan = 1,  // RTE on the Boeing, F-PLN on the Airbus
    WaypointInfo = 2,
    NavaidInfo = 3,
    AirportInfo = 4,
    AirportRunways = 5,
    AirportComs = 6,
    RadioNav = 11,
    Multiples = 12,
  };
};

// States of the request machine.
enum Activity : int32_t {
  kActivityIdle = 0,
  kActivityFromAirportEntry = 1,
  kActivityFromAirportCheck = 2,
  kActivityToAirportEntry = 3,
  kActivityToAirportDetails = 4,
  kActivityReadingCandidates = 5,
  kActivityNavaidInfo = 6,
  kActivityAirportInfo = 7,
  kActivityTuneNav1 = 8,
  kActivityTuneNav2 = 9,
  kActivityTuneAdf1 = 10,
  kActivityTuneAdf2 = 11,
  kActivityPlaceBearingDistance = 12,
};

// What a lookup's found key is for.
enum RequestKind : int32_t {
  kRequestInsertWaypoint = 1,
  kRequestPlaceBearingDistance = 2,
  kRequestDirectTo = 3,
  kRequestTuneNav1 = 4,
  kRequestTuneNav2 = 5,
  kRequestTuneAdf1 = 6,
  kRequestTuneAdf2 = 7,
  kRequestNothing = 8,
  kRequestVorInfo = 9,
  kRequestNdbInfo = 10,
};

}  // namespace fmc
