// Fixed-size, zero-terminated texts: a text that does not fit is cut, never
// spilled into the next member.
#pragma once

#include <cstddef>
#include <cstring>

namespace fmc {

template <size_t N>
void SetText(char (&destination)[N], const char* source) {
  static_assert(N > 0);
  size_t length = source != nullptr ? strnlen(source, N - 1) : 0;
  std::memmove(destination, source != nullptr ? source : "", length);
  destination[length] = '\0';
}

template <size_t N>
size_t TextLength(const char (&text)[N]) {
  return strnlen(text, N);
}

template <size_t N>
bool IsEmpty(const char (&text)[N]) {
  return text[0] == '\0';
}

}  // namespace fmc
