// The gauge's side of a key ring: read whole with the step's first exchange,
// its presses handed on oldest first, the head moved past them with the
// step's second exchange.
#pragma once

#include <cstdint>

#include "platform/fsuipc/wire.h"

namespace gauge {

// Filled by the exchange the read was queued in.
struct KeyRingCopy {
  uint16_t ring = 0;
  uint8_t bytes[fsuipc::wire::KeyRingSize] = {};
};

struct RingPress {
  uint16_t keyOffset;  // the key's byte in the block
  uint8_t value;
};

struct RingPresses {
  RingPress presses[fsuipc::wire::KeyRingSlots];
  uint32_t count = 0;
  bool headMoves = false;  // a head write was queued
};

void QueueKeyRingRead(KeyRingCopy& copy, uint16_t ring);

// The presses the copy holds, oldest first, with the head's move past them
// queued on the link. A ring whose counters say it holds more than it can
// is set empty and gives nothing.
RingPresses TakeKeyRing(const KeyRingCopy& copy);

// Sets the ring empty, as at load: presses left for a unit that was not
// there (or for another layout) are dropped. False when an exchange failed.
bool EmptyKeyRing(uint16_t ring);

}  // namespace gauge
