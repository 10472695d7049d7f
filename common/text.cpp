/*
 * Implements ASCII-only trimming, case changes and case-insensitive comparison. Bytes outside the
 * letters pass through or compare unchanged.
 */
#include "common/text.h"

namespace common {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text, so it must not outlive that text.
  return text;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Texts of different lengths differ at once, with no byte compared.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z fold, so Latin-1 letters compare as raw bytes.
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace common
