/*
 * Queues reads and writes of exchange-block fields on the link, each at its offset plus
 * servedShift. A live ServingSide sets that shift for its side, and when none is alive the shift
 * is 0. Requests only queue here and take effect when the link is processed.
 */
#include "gauge/exchangewriter.h"

#include <cstring>

#include "platform/exchange/sideshift.h"
#include "platform/fsuipc/fsuipc.h"

namespace gauge {

namespace {

// The gauge runs on the simulator's one gauge thread.
uint16_t servedShift = 0;

// The sum is truncated to 16 bits.
uint16_t Served(uint16_t offset) { return static_cast<uint16_t>(offset + servedShift); }

}  // namespace

// The previous shift is saved and restored on destruction, so nested scopes return to the outer
// side's shift.
ServingSide::ServingSide(common::UnitSide side) : before_(servedShift) { servedShift = exchange::ShiftOf(side); }
ServingSide::~ServingSide() { servedShift = before_; }

// A request the link refuses (its buffer is full) is skipped for this step.
void QueueBytes(uint16_t offset, uint32_t size, const uint8_t* bytes) {
  fsuipc::Result ignored;
  fsuipc::QueueWrite(Served(offset), size, bytes, &ignored);
}

void QueueText(uint16_t offset, uint16_t width, const char* text) {
  if (text == nullptr) text = "";
  size_t length = strnlen(text, width);
  // With width 8, "ABC" queues 4 bytes including the terminator; "ABCDEFGHIJ" queues 8 bytes and
  // no terminator.
  uint32_t size = static_cast<uint32_t>(length < width ? length + 1 : width);
  QueueBytes(offset, size, reinterpret_cast<const uint8_t*>(text));
}

void QueueByte(uint16_t offset, uint8_t value) { QueueBytes(offset, 1, &value); }

void QueueWord(uint16_t offset, uint32_t value) {
  // The lowest byte is written first, whatever the host's byte order.
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                      static_cast<uint8_t>(value >> 24)};
  QueueBytes(offset, sizeof bytes, bytes);
}

void QueueClear(uint16_t offset) { QueueByte(offset, 0); }

void QueueBlockRead(uint16_t offset, uint32_t size, uint8_t* into) {
  fsuipc::Result ignored;
  fsuipc::QueueRead(Served(offset), size, into, &ignored);
}

}  // namespace gauge
