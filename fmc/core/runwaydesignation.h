// A runway designation carried in a named variable's 64-bit float: its first
// three characters in the value's first bytes (memory order), zeros after.
// Readers take the bytes; the number they form means nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace fmc {

inline double PackRunwayDesignation(std::string_view designation) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, designation.data(), designation.size() < 3 ? designation.size() : 3);
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Up to three characters, zero-terminated in out.
inline void UnpackRunwayDesignation(double value, char (&out)[4]) {
  std::memcpy(out, &value, 3);
  out[3] = '\0';
}

}  // namespace fmc
