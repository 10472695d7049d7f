// What the simulator itself publishes beside the exchange block, at the
// offsets its own offset service has always used, so a client can tell a
// gauge that does not answer from a simulator that stands still.
#pragma once

#include <cstdint>

namespace exchange {

// 16-bit; non-zero while the simulation is paused (no gauge update runs, so
// no key is taken and no screen published).
constexpr uint16_t PauseIndicatorOffset = 0x0264;

}  // namespace exchange
