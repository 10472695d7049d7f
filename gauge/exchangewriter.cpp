#include "gauge/exchangewriter.h"

#include <cstring>

#include "platform/fsuipc/fsuipc.h"

namespace gauge {

// A request the link refuses (its buffer is full) is skipped for this step.
void QueueText(uint16_t offset, uint16_t width, const char* text) {
  if (text == nullptr) text = "";
  size_t length = strnlen(text, width);
  uint32_t size = static_cast<uint32_t>(length < width ? length + 1 : width);
  fsuipc::Result ignored;
  fsuipc::QueueWrite(offset, size, text, &ignored);
}

void QueueByte(uint16_t offset, uint8_t value) {
  fsuipc::Result ignored;
  fsuipc::QueueWrite(offset, 1, &value, &ignored);
}

void QueueWord(uint16_t offset, uint32_t value) {
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                      static_cast<uint8_t>(value >> 24)};
  fsuipc::Result ignored;
  fsuipc::QueueWrite(offset, sizeof bytes, bytes, &ignored);
}

void QueueClear(uint16_t offset) { QueueByte(offset, 0); }

}  // namespace gauge
