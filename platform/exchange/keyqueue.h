// Key presses on their way to the gauge, in the order they were made. They
// go by the offset service's key operation into the unit's key ring, which
// the server fills under its one lock: any number of clients may send at
// once, none overwrites another, and the gauge takes every press the ring
// holds at its next step, in order. A ring that is full takes what it has
// room for; the rest wait here and go again with the next send, so a press
// is refused only when this queue itself is full, and the caller shows that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/exchange/keyring.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"

namespace exchange {

class KeyQueue {
 public:
  // Room for a fast typist's burst or a pasted route line many times over.
  static constexpr size_t DefaultCapacity = 64;

  explicit KeyQueue(size_t capacity = DefaultCapacity, uint16_t ring = KeyRing) : capacity_(capacity), ring_(ring) {}

  // False when the queue is full: the press is not kept, and the caller
  // shows that rather than losing it silently.
  bool Push(const KeyWrite& key);

  bool IsFull() const { return Pending() >= capacity_; }
  // Nothing waiting and nothing in the ring that the gauge has not taken.
  bool IsEmpty() const { return Pending() == 0; }
  // Presses the gauge has not taken yet, those in the ring included.
  size_t Pending() const { return presses_.size() + inRing_; }
  // Presses not yet sent (the ring was full).
  size_t Unsent() const { return presses_.size(); }
  size_t Capacity() const { return capacity_; }
  uint16_t Ring() const { return ring_; }

  // Adds the read of the ring's head and tail to a poll's reads while
  // presses of ours are in the ring; nothing otherwise.
  void AddReadBack(ReadList& list);
  // After the exchange that carried the read-back succeeded: once the head
  // has passed our last press, the gauge has taken them all; a tail short
  // of it is a ring started afresh, where they are gone.
  void TakeReadBack();

  // Presses wait to be sent.
  bool HasWriteDue() const { return !presses_.empty(); }
  // Sends the waiting presses (a ring's worth at most) in one key operation
  // on the process's link; those the ring took leave the queue. False when
  // the link failed: every press stays, to go once the link is back.
  bool Send(fsuipc::Result* result);
  // The last send found the ring full and some presses wait for room.
  bool RingWasFull() const { return ringWasFull_; }

  // For a client without a poll of its own: reads the head back and sends
  // what waits, one exchange each when there is something to do; false when
  // an exchange failed.
  bool Exchange(fsuipc::Result* result);

 private:
  size_t capacity_;
  uint16_t ring_;
  std::deque<KeyWrite> presses_;
  size_t inRing_ = 0;      // ours, sent and not known taken
  uint16_t lastSent_ = 0;  // the ring's tail after our last press
  bool readQueued_ = false;
  bool ringWasFull_ = false;
  uint8_t readBack_[4] = {};  // the ring's head, then its tail
};

}  // namespace exchange
