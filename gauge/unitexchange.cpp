#include "gauge/unitexchange.h"

#include "gauge/exchangewriter.h"
#include "gauge/pagesetbinding.h"

namespace gauge {

namespace {

using exchange::FieldRow;
using exchange::Layout;

// One-byte fields side by side go out as one write.
class ByteRun {
 public:
  void Put(uint16_t offset, uint8_t value) {
    if (length_ > 0 && (offset != start_ + length_ || length_ == sizeof bytes_)) Flush();
    if (length_ == 0) start_ = offset;
    bytes_[length_++] = value;
  }
  void Flush() {
    if (length_ > 0) QueueBytes(start_, length_, bytes_);
    length_ = 0;
  }

 private:
  uint16_t start_ = 0;
  uint32_t length_ = 0;
  uint8_t bytes_[64];
};

}  // namespace

// The texts in the order the displays read them, then the one-byte fields.
void QueuePublish(Layout layout, fmc::FMC& fmc, LayoutState& state) {
  const PageSetBinding& binding = BindingOf(layout);
  const exchange::UnitDescription& unit = *binding.unit;
  QueueWord(exchange::GaugeId.offset, unit.gaugeId);
  QueueByte(exchange::GaugeStatus.offset, state.status);
  exchange::ForEachField(unit.fields, [&](const FieldRow& row, int i) {
    if (row.published && exchange::IsText(row.content))
      QueueText(row.OffsetOf(i), row.width, PublishedText(binding, fmc, state, row.content, uint32_t(i)));
  });
  ByteRun run;
  for (const FieldRow& row : unit.fields) {
    if (!row.published || exchange::IsText(row.content)) continue;
    for (int i = 0; i < row.count; ++i) run.Put(row.OffsetOf(i), PublishedByte(fmc, row.content, uint32_t(i)));
  }
  run.Flush();
}

void QueueKeyReads(Layout layout, KeyBytes& keys) {
  const exchange::Field field = exchange::UnitOf(layout).KeyBytes();
  QueueBlockRead(field.offset, field.width, keys.bytes);
}

bool ApplyKey(Layout layout, fmc::FMC& fmc, uint16_t offset, uint8_t value) {
  const PageSetBinding& binding = BindingOf(layout);
  for (uint32_t k = 0; k < binding.functionKeyCount; ++k) {
    if (binding.functionKeys[k].offset != offset) continue;
    if (value != 1) return false;
    binding.functionKeys[k].call(fmc);
    return true;
  }
  const uint16_t lineSelect = binding.unit->lineSelectFlags;
  if (offset >= lineSelect && offset < lineSelect + exchange::LineCount) {
    if (value != 1) return false;
    fmc.OnLineSelectKey(offset - lineSelect);
    return true;
  }
  if (offset != binding.unit->typedChar || value == 0) return false;
  for (uint32_t k = 0; k < binding.typedKeyCount; ++k) {
    if (binding.typedKeys[k].value != value) continue;
    binding.typedKeys[k].call(fmc);
    return true;
  }
  if (value >= 0x20 || !binding.ignoresControlCharacters) fmc.OnCharacter(static_cast<char>(value));
  return true;
}

bool DispatchKeys(Layout layout, fmc::FMC& fmc, const KeyBytes& keys) {
  const PageSetBinding& binding = BindingOf(layout);
  bool handled = false;
  auto take = [&](uint16_t offset) {
    if (!ApplyKey(layout, fmc, offset, keys.bytes[offset - exchange::FirstKeyByte])) return;
    QueueClear(offset);
    handled = true;
  };
  for (uint32_t k = 0; k < binding.functionKeyCount; ++k) take(binding.functionKeys[k].offset);
  for (int j = 0; j < exchange::LineCount; ++j) take(static_cast<uint16_t>(binding.unit->lineSelectFlags + j));
  take(binding.unit->typedChar);
  return handled;
}

}  // namespace gauge
