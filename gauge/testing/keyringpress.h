// Presses as the offset service receives them from a unit: one key
// operation on the key ring, the keys named as on the unit (needs
// kestrane_exchange_reader).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/exchange/keyring.h"
#include "platform/exchange/keys.h"
#include "platform/fsuipc/wire.h"
#include "sim/offsets/offsetspace.h"

namespace gauge::testing {

inline std::vector<uint8_t> KeyEntries(exchange::Layout layout, const std::vector<std::string>& names) {
  std::vector<uint8_t> entries;
  for (const std::string& name : names) {
    const auto key = exchange::KeyFor(layout, name);
    EXPECT_TRUE(key) << name;
    if (!key) continue;
    const exchange::KeyEntry entry = exchange::EntryOf(key->offset, key->value);
    entries.insert(entries.end(), entry.begin(), entry.end());
  }
  return entries;
}

// How many entries the ring took.
inline uint16_t SendKeyEntries(offsets::OffsetSpace& space, std::span<const uint8_t> entries,
                               uint16_t ring = exchange::KeyRing) {
  namespace wire = fsuipc::wire;
  uint8_t frame[wire::MaxKeyFrameSize];
  const size_t size = wire::WriteKeyFrame(frame, sizeof frame, ring, entries);
  uint8_t reply[64];
  const auto answer = space.Key(wire::DecodeFrame({frame, size}).payload, reply, sizeof reply);
  EXPECT_FALSE(answer.refused) << answer.why;
  return wire::ReadKeyReply(wire::DecodeFrame({reply, answer.replySize}).payload).accepted;
}

}  // namespace gauge::testing
