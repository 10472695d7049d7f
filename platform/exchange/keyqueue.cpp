#include "platform/exchange/keyqueue.h"

#include <algorithm>
#include <vector>

namespace exchange {

namespace wire = fsuipc::wire;

bool KeyQueue::Push(const KeyWrite& key) {
  if (IsFull()) return false;
  presses_.push_back(key);
  return true;
}

void KeyQueue::AddReadBack(ReadList& list) {
  readQueued_ = false;
  if (inRing_ == 0 || list.count >= list.items.size()) return;
  static_assert(wire::KeyRingTail == wire::KeyRingHead + 2);
  list.items[list.count++] = {uint16_t(ring_ + wire::KeyRingHead), sizeof readBack_, readBack_};
  readQueued_ = true;
}

void KeyQueue::TakeReadBack() {
  if (!readQueued_) return;
  readQueued_ = false;
  const uint16_t head = wire::ReadU16(readBack_);
  const uint16_t tail = wire::ReadU16(readBack_ + 2);
  // Our presses sit just below lastSent_, and the counters only grow. A
  // head at or past it has taken them. A tail short of it belongs to a ring
  // started afresh (a simulator or gauge loaded again, whose counters begin
  // again near 0), where they are gone: counted on, a full ring lost so
  // would refuse every later press.
  if (int16_t(head - lastSent_) >= 0 || int16_t(tail - lastSent_) < 0) inRing_ = 0;
}

bool KeyQueue::Send(fsuipc::Result* result) {
  ringWasFull_ = false;
  if (presses_.empty()) return true;
  const size_t count = std::min<size_t>(presses_.size(), wire::KeyRingSlots);
  std::vector<uint8_t> entries;
  entries.reserve(count * wire::KeyEntrySize);
  for (size_t i = 0; i < count; ++i) {
    const KeyEntry entry = EntryOf(presses_[i].offset, presses_[i].value);
    entries.insert(entries.end(), entry.begin(), entry.end());
  }
  uint32_t accepted = 0;
  uint16_t tail = 0;
  if (!fsuipc::SendKeys(ring_, entries.data(), uint32_t(count), &accepted, &tail, result)) return false;
  presses_.erase(presses_.begin(), presses_.begin() + accepted);
  if (accepted > 0) {
    inRing_ += accepted;
    lastSent_ = tail;
  }
  ringWasFull_ = !presses_.empty();
  return true;
}

bool KeyQueue::Exchange(fsuipc::Result* result) {
  if (inRing_ > 0) {
    ReadList list;
    AddReadBack(list);
    if (!QueueReads(list, result)) return false;
    if (!fsuipc::ProcessLink(result)) return false;
    TakeReadBack();
  }
  return Send(result);
}

}  // namespace exchange
