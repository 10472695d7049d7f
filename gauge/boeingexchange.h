// The Boeing layout of the exchange block: the screen the "B737 DCG" gauge
// publishes and the keys it takes.
#pragma once

#include <cstdint>

#include "fmc/boeing/boeingfmc.h"
#include "gauge/gaugekind.h"
#include "platform/exchange/exchangeblock.h"

namespace gauge {

// Filled by the exchange the reads were queued in.
struct BoeingKeys {
  uint8_t typedChar = 0;
  uint8_t functionKeys[exchange::boeing::FunctionKeyCount] = {};
  uint8_t lineSelect[exchange::LineCount] = {};
};

void QueueBoeingPublish(fmc::BoeingFMC& fmc, KindState& state);
void QueueBoeingKeyReads(BoeingKeys& keys);
// Hands each pressed key to the FMC and queues its clearing write; true
// when any key was handled.
bool DispatchBoeingKeys(fmc::BoeingFMC& fmc, const BoeingKeys& keys);
// One press as the block's key byte at `offset` set to `value` would make
// it; false for a byte or value that is no key of the layout.
bool ApplyBoeingKey(fmc::BoeingFMC& fmc, uint16_t offset, uint8_t value);

}  // namespace gauge
