// Fixed-size, zero-terminated texts: what does not fit is cut, never spilled
// into the neighbouring field.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace fmc {

inline void CopyText(char* out, size_t outSize, std::string_view text) {
  if (outSize == 0) return;
  const size_t n = text.size() < outSize - 1 ? text.size() : outSize - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

template <size_t N>
void CopyText(char (&out)[N], std::string_view text) {
  CopyText(out, N, text);
}

// snprintf into a fixed field; the result is cut at the field's size.
template <size_t N>
__attribute__((format(printf, 2, 3))) void FormatText(char (&out)[N], const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(out, N, format, args);
  va_end(args);
}

// The text of a zero-terminated buffer that may lack its terminator.
template <size_t N>
std::string_view TextOf(const char (&text)[N]) {
  return std::string_view(text, strnlen(text, N));
}

}  // namespace fmc
