#include "platform/exchange/keyqueue.h"

namespace exchange {

bool KeyQueue::Push(const KeyWrite& key) {
  if (IsFull()) return false;
  presses_.push_back(key);
  return true;
}

void KeyQueue::AddReadBack(ReadList& list) {
  readQueued_ = false;
  if (!written_ || list.count >= list.items.size()) return;
  list.items[list.count++] = {presses_.front().offset, 1, &readBack_};
  readQueued_ = true;
}

void KeyQueue::TakeReadBack() {
  if (!readQueued_) return;
  readQueued_ = false;
  if (readBack_ != 0) return;
  presses_.pop_front();
  written_ = false;
}

bool KeyQueue::QueueWrite(fsuipc::Result* result) {
  if (!HasWriteDue()) return false;
  const KeyWrite& key = presses_.front();
  if (!fsuipc::QueueWrite(key.offset, 1, &key.value, result)) return false;
  written_ = true;
  return true;
}

bool KeyQueue::Exchange(fsuipc::Result* result) {
  if (written_) {
    ReadList list;
    AddReadBack(list);
    if (!QueueReads(list, result)) return false;
    if (!fsuipc::ProcessLink(result)) return false;
    TakeReadBack();
  }
  if (!HasWriteDue()) return true;
  if (!QueueWrite(result)) return false;
  if (fsuipc::ProcessLink(result)) return true;
  WriteFailed();
  return false;
}

}  // namespace exchange
