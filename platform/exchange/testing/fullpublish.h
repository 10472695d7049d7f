// A link-level worst case shaped like a gauge's exchange: a whole publish of
// one layout with every text at its field's full width, then TypedChar and
// every key flag read one byte at a time, so more requests than the gauge
// itself queues (it reads the key bytes at once). For tests of the link;
// the gauge's own exchange is measured through its own code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/unitdescription.h"

namespace exchange::testing {

struct PublishRequest {
  bool write;
  uint16_t offset;
  uint16_t size;
};

inline std::vector<PublishRequest> FullPublish(bool boeingLayout) {
  const UnitDescription& unit = UnitOf(boeingLayout ? Layout::Boeing : Layout::Airbus);
  std::vector<PublishRequest> r;
  auto write = [&](uint16_t offset, uint16_t size) { r.push_back({true, offset, size}); };
  auto read = [&](uint16_t offset) { r.push_back({false, offset, 1}); };
  write(GaugeId.offset, GaugeId.width);
  write(GaugeStatus.offset, GaugeStatus.width);
  ForEachField(unit.fields, [&](const FieldRow& row, int i) {
    if (row.published) write(row.OffsetOf(i), row.width);
  });
  read(unit.typedChar);
  for (const FlagKey& key : unit.functionKeys) read(key.offset);
  for (int i = 0; i < LineCount; ++i) read(uint16_t(unit.lineSelectFlags + i));
  return r;
}

}  // namespace exchange::testing
