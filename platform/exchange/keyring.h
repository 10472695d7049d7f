// The key ring beside the exchange block: presses from any number of clients
// go in through the offset service's key operation (platform/fsuipc/wire.h),
// which no client can overwrite, and the gauge takes them all, in order, at
// its next step. An entry names the key as the block's byte protocol would
// write it: the key byte's place in the block and the value written there.
#pragma once

#include <array>
#include <cstdint>

#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/wire.h"

namespace exchange {

constexpr uint16_t KeyRing = 0x5340;  // right after the block's last byte
static_assert(KeyRing > BlockEnd);

using KeyEntry = std::array<uint8_t, fsuipc::wire::KeyEntrySize>;

constexpr KeyEntry EntryOf(uint16_t keyOffset, uint8_t value) {
  return {static_cast<uint8_t>(keyOffset - BlockStart), value};
}

// The key byte's offset in the block an entry names.
constexpr uint16_t KeyOffsetOf(const uint8_t* entry) { return static_cast<uint16_t>(BlockStart + entry[0]); }

}  // namespace exchange
