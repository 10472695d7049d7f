/*
 * Orders texts by their ASCII-lower-cased form, breaking ties with raw byte order.
 */
#include "panelupdater/core/textorder.h"

namespace panelupdater {

std::string FoldCase(std::string a) {
  for (char& c : a) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return a;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  std::string foldedA = FoldCase(a);
  std::string foldedB = FoldCase(b);
  // "ABC" and "abc" fold equal, so byte order decides and "ABC" comes first.
  return foldedA != foldedB ? foldedA < foldedB : a < b;
}

}  // namespace panelupdater
