// Queuing the exchange block's fields on the link.
#pragma once

#include <cstdint>

#include "platform/exchange/exchangeblock.h"

namespace gauge {

// A text with its terminator and nothing after it; cut to the field's width,
// and without a terminator when it fills the field.
void QueueText(uint16_t offset, uint16_t width, const char* text);
inline void QueueText(exchange::Field field, const char* text) { QueueText(field.offset, field.width, text); }
void QueueByte(uint16_t offset, uint8_t value);
void QueueWord(uint16_t offset, uint32_t value);
// A key flag or typed character handed to the FMC goes back to 0.
void QueueClear(uint16_t offset);

}  // namespace gauge
