// Numbers read from files, command lines and consoles: the whole text must be
// the number (no blanks, no trailing characters), read without the locale.
// One explicit '+' is allowed; a floating value must be finite, since "inf"
// or "nan" never stands for a real quantity here.
//
// Each parser comes in two shapes: returning an optional, or filling `out`
// only on success and saying whether it did (for chains of fields).
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

// Strips one '+' that stands before the number; "+-1", "++1" and "+" keep
// it so that they fail.
constexpr std::string_view WithoutPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

std::optional<double> ParseDouble(std::string_view text);

template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text, int base = 10) {
  static_assert(std::is_integral_v<Integer>);
  text = WithoutPlus(text);
  if (text.empty()) return std::nullopt;
  Integer value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Decimal, or hexadecimal after "0x"/"0X" (offsets, key codes).
template <typename Integer>
std::optional<Integer> ParseDecimalOrHex(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    return ParseInteger<Integer>(text, 16);
  }
  return ParseInteger<Integer>(text);
}

inline bool ParseDouble(std::string_view text, double& out) {
  const std::optional<double> value = ParseDouble(text);
  if (value) out = *value;
  return value.has_value();
}

template <typename Integer>
bool ParseInteger(std::string_view text, Integer& out, int base = 10) {
  const std::optional<Integer> value = ParseInteger<Integer>(text, base);
  if (value) out = *value;
  return value.has_value();
}

template <typename Integer>
bool ParseDecimalOrHex(std::string_view text, Integer& out) {
  const std::optional<Integer> value = ParseDecimalOrHex<Integer>(text);
  if (value) out = *value;
  return value.has_value();
}

}  // namespace common
