/*
 * Text helpers for console answers: a printf-style wrapper and readable forms of positions and
 * variable values.
 */
#include "sim/app/consoletext.h"

#include "sim/core/packeddesignation.h"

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
  // Output longer than 255 characters is cut short to fit the buffer.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string PositionText(const AircraftState& a) {
  return Format("%c%.4f %c%.4f %.0fft", a.latitudeDeg >= 0 ? 'N' : 'S', std::fabs(a.latitudeDeg),
                a.longitudeDeg >= 0 ? 'E' : 'W', std::fabs(a.longitudeDeg), a.altitudeFt);
}

std::string VariableText(double value) {
  if (const auto designation = PackedDesignation(value)) return *designation;
  // Values of 1e15 or more take the %.10g form, so 2e15 prints as "2e+15".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) return Format("%.0f", value);
  return Format("%.10g", value);
}

}  // namespace sim
