// Key presses on their way to the gauge, in the order they were made. The
// block has one byte per key and the gauge takes a byte only at its next
// step, so a second write before then would merge with the first (a flag)
// or replace it (a typed character). The queue therefore keeps one press
// written at a time and writes the next only after reading the previous
// one's byte back as 0, which the gauge does once it has handled it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/exchange/keys.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"

namespace exchange {

class KeyQueue {
 public:
  // Room for a fast typist's burst or a pasted route line many times over.
  static constexpr size_t DefaultCapacity = 64;

  explicit KeyQueue(size_t capacity = DefaultCapacity) : capacity_(capacity) {}

  // False when the queue is full: the press is not kept, and the caller
  // shows that rather than losing it silently.
  bool Push(const KeyWrite& key);

  bool IsFull() const { return presses_.size() >= capacity_; }
  // Nothing waiting and nothing written that the gauge has not taken.
  bool IsEmpty() const { return presses_.empty(); }
  // Presses the gauge has not taken yet, the written one included.
  size_t Pending() const { return presses_.size(); }
  size_t Capacity() const { return capacity_; }

  // Adds the read of the written press's byte to a poll's reads; nothing
  // when no press is written.
  void AddReadBack(ReadList& list);
  // After the exchange that carried the read-back succeeded: a written
  // press whose byte reads 0 has been taken and leaves the queue.
  void TakeReadBack();

  // A press waits and none is written, so the next write may go out.
  bool HasWriteDue() const { return !presses_.empty() && !written_; }
  // Queues the due write on the process's link; false when none is due or
  // the link refused it.
  bool QueueWrite(fsuipc::Result* result);
  // The exchange that carried the write failed: the press is written again
  // once the link is back.
  void WriteFailed() { written_ = false; }

  // For a client without a poll of its own: reads the written press back and
  // sends the next one, one exchange each when there is something to do;
  // false when an exchange failed.
  bool Exchange(fsuipc::Result* result);

 private:
  size_t capacity_;
  std::deque<KeyWrite> presses_;
  bool written_ = false;
  bool readQueued_ = false;
  uint8_t readBack_ = 0;
};

}  // namespace exchange
