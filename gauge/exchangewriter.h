// Queuing the exchange block's fields on the link, at the side being served.
#pragma once

#include <cstdint>

#include "common/unitside.h"
#include "platform/exchange/exchangeblock.h"

namespace gauge {

// A text with its terminator and nothing after it; cut to the field's width,
// and without a terminator when it fills the field.
void QueueText(uint16_t offset, uint16_t width, const char* text);
inline void QueueText(exchange::Field field, const char* text) { QueueText(field.offset, field.width, text); }
void QueueBytes(uint16_t offset, uint32_t size, const uint8_t* bytes);
void QueueByte(uint16_t offset, uint8_t value);
void QueueWord(uint16_t offset, uint32_t value);
// A key flag or typed character handed to the FMC goes back to 0.
void QueueClear(uint16_t offset);
// Filled by the exchange it was queued in.
void QueueBlockRead(uint16_t offset, uint32_t size, uint8_t* into);

// While one lives, the calls above take side-L offsets and address the
// side's block: the layout code serves either unit unchanged.
class ServingSide {
 public:
  explicit ServingSide(common::UnitSide side);
  ~ServingSide();
  ServingSide(const ServingSide&) = delete;
  ServingSide& operator=(const ServingSide&) = delete;

 private:
  uint16_t before_;
};

}  // namespace gauge
