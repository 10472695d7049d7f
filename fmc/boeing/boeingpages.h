// Page identifiers of the Boeing CDU, held in currentPage. 2 and 8..11 have
// no drawing: the screen stays cleared there.
#pragma once

#include <cstdint>

namespace fmc {

struct BoeingPage {
  enum : int32_t {
    DataIndex = 0,
    Route = 1,
    NavaidInfo = 3,
    AirportInfo = 4,
    AirportRunways = 5,
    AirportComs = 6,
    Progress = 7,
    Multiples = 12,
    InitRefIndex = 13,
    Ident = 14,
    PosInit = 15,
    PerfInit = 16,
    Legs = 17,
    DepArrIndex = 18,
    Departures = 19,
    Arrivals = 20,
  };
};

}  // namespace fmc
