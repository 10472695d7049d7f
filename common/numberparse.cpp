/*
 * Parses a whole text as a finite double, without the locale.
 */
#include "common/numberparse.h"

#include <cmath>

namespace common {

std::optional<double> ParseDouble(std::string_view text) {
  text = WithoutPlus(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Fails on trailing text such as "1.5x", on out-of-range input such as "1e999", and on "inf" or
  // "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace common
