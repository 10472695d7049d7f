// One unit's exchange, for either layout, as its unit description
// (platform/exchange/unitdescription.h) lays it out: the screen published,
// the key bytes read, and each press handed to the FMC's page set.
#pragma once

#include <cstdint>

#include "fmc/core/fmc.h"
#include "gauge/layoutstate.h"
#include "platform/exchange/unitdescription.h"

namespace gauge {

// The layout's key bytes, from the first flag to the typed character;
// filled by the exchange the read was queued in.
struct KeyBytes {
  uint8_t bytes[exchange::MaxKeyBytes] = {};
};

// `fmc` is always the layout's own page set.
void QueuePublish(exchange::Layout layout, fmc::FMC& fmc, LayoutState& state);
void QueueKeyReads(exchange::Layout layout, KeyBytes& keys);
// Hands each pressed key to the FMC and queues its clearing write; true
// when any key was handled.
bool DispatchKeys(exchange::Layout layout, fmc::FMC& fmc, const KeyBytes& keys);
// One press as the block's key byte at `offset` set to `value` would make
// it; false for a byte or value that is no key of the layout. A control
// character typed on a layout that ignores them is taken (true) and does
// nothing.
bool ApplyKey(exchange::Layout layout, fmc::FMC& fmc, uint16_t offset, uint8_t value);

}  // namespace gauge
