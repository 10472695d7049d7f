// The second unit of a two-unit cockpit in the offset space. Side L is the
// exchange block and its key ring as a one-unit cockpit has them; side R has
// the same block and ring, field for field, a fixed distance higher. A
// side-R client sets the request byte while side R's gauge identifier reads
// 0; the gauge opens side R at its next step and publishes it from then on,
// until the aircraft unloads.
#pragma once

#include <cstdint>

#include "common/unitside.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/keyring.h"
#include "platform/fsuipc/wire.h"

namespace exchange {

// Every offset of side R is its side-L offset plus this.
constexpr uint16_t SideRShift = 0x400;
constexpr uint16_t SideRRequest = KeyRing + SideRShift + fsuipc::wire::KeyRingSize;
static_assert(KeyRing + fsuipc::wire::KeyRingSize <= BlockStart + SideRShift, "side R starts after L's ring");

constexpr uint16_t ShiftOf(common::UnitSide side) { return side == common::UnitSide::R ? SideRShift : 0; }
// A side-L offset (a field, a key byte, the ring) as the side has it.
constexpr uint16_t OnSide(common::UnitSide side, uint16_t offset) {
  return static_cast<uint16_t>(offset + ShiftOf(side));
}
constexpr Field OnSide(common::UnitSide side, Field field) { return {OnSide(side, field.offset), field.width}; }

}  // namespace exchange
