/*
 * Publishes one unit's screen and handles its key presses for either layout. At compile time,
 * PlanOf flattens each layout's unit description into a fixed list of published text and byte
 * fields. QueuePublish walks that plan on every exchange, queueing writes in a set order: gauge
 * id, status, texts, then bytes. QueueKeyReads queues a block read into KeyBytes. Once that read
 * has filled the bytes, DispatchKeys passes each candidate byte to ApplyKey and queues a clearing
 * write for every byte that was taken.
 */
#include "gauge/unitexchange.h"

#include <iterator>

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
    // Starts a new run when the offset is not directly after the current one, or when all 64 bytes
    // are in use. For example, Put(10,a), Put(11,b), Put(13,c) queues two bytes at 10 and then
    // begins a new run at 13.
    if (length_ > 0 && (offset != start_ + length_ || length_ == sizeof bytes_)) Flush();
    if (length_ == 0) start_ = offset;
    bytes_[length_++] = value;
  }
  // Must be called after the last Put, or the final run is never queued.
  void Flush() {
    if (length_ > 0) QueueBytes(start_, length_, bytes_);
    length_ = 0;
  }

 private:
  uint16_t start_ = 0;
  // Ranges from 0 to sizeof bytes_; Put flushes before it can pass that.
  uint32_t length_ = 0;
  uint8_t bytes_[64];
};

// One field the gauge writes, the description's rows laid out flat.
struct PublishStep {
  exchange::Content content = exchange::Content::Title;
  uint16_t offset = 0;
  uint16_t width = 0;
  uint8_t index = 0;  // the line or row
};

// The texts in the order the displays read them, then the one-byte fields
// in the rows' order; worked out once, when the module is built.
struct PublishPlan {
  PublishStep texts[64] = {};
  uint32_t textCount = 0;
  PublishStep bytes[64] = {};
  uint32_t byteCount = 0;
  bool fits = true;
};

// Texts come through ForEachField, which yields one step per line or row index. Bytes give one
// step per element of each row's count. Once an array is full, fits turns false for good, so every
// later step is dropped and the static_assert below fails the build instead of cutting the plan
// short.
constexpr PublishPlan PlanOf(const exchange::UnitDescription& unit) {
  PublishPlan plan;
  exchange::ForEachField(unit.fields, [&](const FieldRow& row, int i) {
    if (!row.published || !exchange::IsText(row.content)) return;
    if (plan.textCount == std::size(plan.texts)) plan.fits = false;
    if (plan.fits) plan.texts[plan.textCount++] = {row.content, row.OffsetOf(i), row.width, uint8_t(i)};
  });
  for (const FieldRow& row : unit.fields) {
    if (!row.published || exchange::IsText(row.content)) continue;
    for (int i = 0; i < row.count; ++i) {
      if (plan.byteCount == std::size(plan.bytes)) plan.fits = false;
      if (plan.fits) plan.bytes[plan.byteCount++] = {row.content, row.OffsetOf(i), row.width, uint8_t(i)};
    }
  }
  return plan;
}

constexpr PublishPlan BoeingPlan = PlanOf(exchange::BoeingUnit);
constexpr PublishPlan AirbusPlan = PlanOf(exchange::AirbusUnit);
static_assert(BoeingPlan.fits && AirbusPlan.fits);

}  // namespace

void QueuePublish(Layout layout, fmc::FMC& fmc, LayoutState& state) {
  const PageSetBinding& binding = BindingOf(layout);
  // Every layout value other than the one compared here uses the second plan.
  const PublishPlan& plan = layout == Layout::Boeing ? BoeingPlan : AirbusPlan;
  // The id and status are queued ahead of every text and byte of the plan.
  QueueWord(exchange::GaugeId.offset, binding.unit->gaugeId);
  QueueByte(exchange::GaugeStatus.offset, state.status);
  for (uint32_t k = 0; k < plan.textCount; ++k) {
    const PublishStep& step = plan.texts[k];
    QueueText(step.offset, step.width, PublishedText(binding, fmc, state, step.content, step.index));
  }
  ByteRun run;
  for (uint32_t k = 0; k < plan.byteCount; ++k) {
    const PublishStep& step = plan.bytes[k];
    // Byte fields at consecutive offsets coalesce into one queued write.
    run.Put(step.offset, PublishedByte(fmc, step.content, step.index));
  }
  run.Flush();
}

void QueueKeyReads(Layout layout, KeyBytes& keys) {
  const exchange::Field field = exchange::UnitOf(layout).KeyBytes();
  QueueBlockRead(field.offset, field.width, keys.bytes);
}

// Checks in a fixed order: function keys, then the line select flags, then the typed character. A
// matched function key byte whose value is not 1 returns false without trying the later cases.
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
    // The key number is the distance from the first flag; for example, flags at 100 and a byte at
    // 103 select key 3.
    fmc.OnLineSelectKey(offset - lineSelect);
    return true;
  }
  // A typed character of 0 means nothing was typed.
  if (offset != binding.unit->typedChar || value == 0) return false;
  for (uint32_t k = 0; k < binding.typedKeyCount; ++k) {
    if (binding.typedKeys[k].value != value) continue;
    binding.typedKeys[k].call(fmc);
    return true;
  }
  // Control characters below 0x20 are dropped when the binding ignores them. It still returns
  // true, so the caller clears the byte.
  if (value >= 0x20 || !binding.ignoresControlCharacters) fmc.OnCharacter(static_cast<char>(value));
  return true;
}

// Looks up each byte in keys at offset minus FirstKeyByte. A byte ApplyKey refuses is left
// uncleared.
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
