// The probe's offset values: parsing what `write` is given and showing what
// `read` got.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

enum class ValueFormat { Hex, U8, U16, U32, F64, Text };

std::optional<ValueFormat> ParseValueFormat(std::string_view name);

// Decimal or 0x-prefixed hexadecimal, at most `max`.
std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max);

// An offset inside the 64 KiB space.
std::optional<uint32_t> ParseOffset(std::string_view text);

// Hex bytes, pairs of digits; spaces and colons between them are ignored.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text);

// A UTF-8 argument as bytes of the ANSI code page (Latin-1 range, so the
// degree sign becomes 0xB0); empty when it holds a character outside it or
// is not UTF-8.
std::optional<std::string> Utf8ToAnsi(std::string_view text);

// One byte of an ANSI text as UTF-8 for the terminal, or \xNN.
std::string ShowableText(uint8_t byte);

// Text stops at the first zero. Empty when the size does not suit the format (u16 needs an even size...).
std::optional<std::string> FormatValue(std::span<const uint8_t> bytes, ValueFormat format);

}  // namespace probe
