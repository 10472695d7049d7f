#include "sim/app/consoletext.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sim {

std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string PositionText(const AircraftState& a) {
  return Format("%c%.4f %c%.4f %.0fft", a.latitudeDeg >= 0 ? 'N' : 'S', std::fabs(a.latitudeDeg),
                a.longitudeDeg >= 0 ? 'E' : 'W', std::fabs(a.longitudeDeg), a.altitudeFt);
}

// A runway designation is packed as "16L" in 0x31 0x36 0x4C, then zeros.
std::string VariableText(double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  const auto designationChar = [](unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
  const bool packed = bytes[0] >= '0' && bytes[0] <= '9' &&
                      (bytes[1] == 0 ? bytes[2] == 0 : designationChar(bytes[1])) &&
                      (bytes[2] == 0 || designationChar(bytes[2])) &&
                      std::all_of(bytes + 3, bytes + sizeof bytes, [](unsigned char b) { return b == 0; });
  if (packed) return std::string(reinterpret_cast<const char*>(bytes), bytes[1] == 0 ? 1 : bytes[2] == 0 ? 2 : 3);
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) return Format("%.0f", value);
  return Format("%.10g", value);
}

}  // namespace sim
