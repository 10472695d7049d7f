// The Airbus layout of the exchange block: the screen the "Airbus DCG" gauge
// publishes, with line colour codes and scroll indicators, and the keys it
// takes.
#pragma once

#include <cstdint>

#include "fmc/airbus/airbusfmc.h"
#include "gauge/gaugekind.h"
#include "platform/exchange/exchangeblock.h"

namespace gauge {

constexpr int AirbusFunctionKeyCount = 9;  // 0x5005 INIT to 0x500D down arrow

// Filled by the exchange the reads were queued in.
struct AirbusKeys {
  uint8_t typedChar = 0;
  uint8_t functionKeys[AirbusFunctionKeyCount] = {};
  uint8_t lineSelect[exchange::LineCount] = {};
};

void QueueAirbusPublish(fmc::AirbusFMC& fmc, KindState& state);
void QueueAirbusKeyReads(AirbusKeys& keys);
// Hands each pressed key to the FMC and queues its clearing write; true
// when any key was handled.
bool DispatchAirbusKeys(fmc::AirbusFMC& fmc, const AirbusKeys& keys);
// One press as the block's key byte at `offset` set to `value` would make
// it; false for a byte or value that is no key of the layout. A control
// character typed is taken (true) and does nothing.
bool ApplyAirbusKey(fmc::AirbusFMC& fmc, uint16_t offset, uint8_t value);

}  // namespace gauge
