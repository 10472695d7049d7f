/*
 * Reads a key ring in one exchange, then TakeKeyRing walks its slots from head to tail and queues
 * the head forward to tail, so the presses count as consumed. EmptyKeyRing runs two exchanges of
 * its own to drop whatever the ring holds. Ring addresses are used without the serving-side shift.
 */
#include "gauge/keyringreader.h"

#include "platform/exchange/keyring.h"
#include "platform/fsuipc/fsuipc.h"

namespace gauge {

namespace wire = fsuipc::wire;

namespace {

void QueueHead(uint16_t ring, uint16_t head) {
  uint8_t bytes[2];
  wire::WriteU16(bytes, head);
  fsuipc::Result ignored;
  fsuipc::QueueWrite(ring + wire::KeyRingHead, sizeof bytes, bytes, &ignored);
}

}  // namespace

void QueueKeyRingRead(KeyRingCopy& copy, uint16_t ring) {
  copy.ring = ring;
  fsuipc::Result ignored;
  fsuipc::QueueRead(ring, sizeof copy.bytes, copy.bytes, &ignored);
}

RingPresses TakeKeyRing(const KeyRingCopy& copy) {
  RingPresses taken;
  uint16_t head = wire::ReadU16(copy.bytes + wire::KeyRingHead);
  const uint16_t tail = wire::ReadU16(copy.bytes + wire::KeyRingTail);
  // A used count above KeyRingSlots takes no presses, yet the head still moves to tail and
  // discards them.
  const uint16_t used = wire::KeyRingUsed(head, tail);
  if (used == 0) return taken;
  if (used <= wire::KeyRingSlots) {
    // head counts up as a 16-bit value until it equals tail, and KeyRingSlotOffset turns each
    // count into its slot's byte position.
    for (; head != tail; ++head) {
      const uint8_t* entry = copy.bytes + wire::KeyRingSlotOffset(head);
      taken.presses[taken.count++] = {exchange::KeyOffsetOf(entry), entry[1]};
    }
  }
  QueueHead(copy.ring, tail);
  taken.headMoves = true;
  return taken;
}

bool EmptyKeyRing(uint16_t ring) {
  uint8_t tail[2] = {};
  fsuipc::Result result;
  // Returns false, without writing the head, when the tail read cannot be queued or the exchange
  // fails.
  if (!fsuipc::QueueRead(ring + wire::KeyRingTail, sizeof tail, tail, &result) || !fsuipc::ProcessLink(&result))
    return false;
  QueueHead(ring, wire::ReadU16(tail));
  return fsuipc::ProcessLink(&result);
}

}  // namespace gauge
