// Gauges pack a runway designation ("16L") into a named variable's bytes:
// its characters first, zeros after. The number they form means nothing.
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace sim {

// The designation a value packs, or nothing when its bytes are not one.
inline std::optional<std::string> PackedDesignation(double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  const auto designationChar = [](unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
  const bool packed = bytes[0] >= '0' && bytes[0] <= '9' &&
                      (bytes[1] == 0 ? bytes[2] == 0 : designationChar(bytes[1])) &&
                      (bytes[2] == 0 || designationChar(bytes[2])) &&
                      std::all_of(bytes + 3, bytes + sizeof bytes, [](unsigned char b) { return b == 0; });
  if (!packed) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes), bytes[1] == 0 ? 1 : bytes[2] == 0 ? 2 : 3);
}

}  // namespace sim
