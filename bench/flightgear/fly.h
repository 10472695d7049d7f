// bench_flightgear --fly: FlightGear's own autopilot flies a short route
// built on the CDU, and the CDU follows FlightGear's sequencing.
//
// Against a running FlightGear (KESTRANE_FLIGHTGEAR_PORT, default 5501) with
// the aircraft near KSEA, as `./kestrane run --flightgear` starts it:
//  - kestrane-sim bridged to it; on the CDU, RTE: ORIGIN KSEA, DEST KTIW,
//    and three waypoints before the destination on RTE 2 (each within
//    15 NM of the aircraft), which the bridge hands to FlightGear's route
//    manager;
//  - the aircraft put in the air at 3000 ft, engine running, time sped up
//    (at most four times, and only as far as FlightGear's frame rate leaves
//    its autopilot ten updates a simulated second);
//  - FlightGear's GPS in LEG mode following the active route, and the
//    autopilot engaged on it the ways FlightGear offers: its generic
//    autopilot holding the true heading the GPS drives (the ufo and other
//    aircraft that load it), and the c172p's KAP140 in NAV with NAV 1 slaved
//    to the GPS;
//  - per waypoint, when FlightGear sequences past it: how far the aircraft
//    came to it, and how long until the CDU's PROGRESS shows the next one
//    active (LEGS lists none once the destination is the active one).
// Exit 0 only when every waypoint was passed within 1 NM and the CDU
// followed each within 5 s.
#pragma once

#include <cstdint>

namespace bench {

int Fly(uint16_t fgPort);

}  // namespace bench
