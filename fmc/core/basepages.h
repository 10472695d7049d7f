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
  ActivityIdle = 0,
  ActivityFromAirportEntry = 1,
  ActivityFromAirportCheck = 2,
  ActivityToAirportEntry = 3,
  ActivityToAirportDetails = 4,
  ActivityReadingCandidates = 5,
  ActivityNavaidInfo = 6,
  ActivityAirportInfo = 7,
  ActivityTuneNav1 = 8,
  ActivityTuneNav2 = 9,
  ActivityTuneAdf1 = 10,
  ActivityTuneAdf2 = 11,
  ActivityPlaceBearingDistance = 12,
};

// What a lookup's found key is for.
enum RequestKind : int32_t {
  RequestInsertWaypoint = 1,
  RequestPlaceBearingDistance = 2,
  RequestDirectTo = 3,
  RequestTuneNav1 = 4,
  RequestTuneNav2 = 5,
  RequestTuneAdf1 = 6,
  RequestTuneAdf2 = 7,
  RequestNothing = 8,
  RequestVorInfo = 9,
  RequestNdbInfo = 10,
};

}  // namespace fmc
