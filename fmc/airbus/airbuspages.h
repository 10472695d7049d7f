// Page identifiers of the Airbus MCDU, held in currentPage. 7 has no
// drawing: the screen stays cleared there.
#pragma once

#include <cstdint>

namespace fmc {

struct AirbusPage {
  enum : int32_t {
    DataIndex = 0,
    FlightPlan = 1,
    WaypointInfo = 2,
    NavaidInfo = 3,
    AirportInfo = 4,
    AirportRunways = 5,
    AirportComs = 6,
    McduMenu = 8,
    Init = 9,
    DirectTo = 10,
    RadioNav = 11,
    Multiples = 12,
  };
};

}  // namespace fmc
