/*
 * Measures and cuts lines that hold CSI escapes and UTF-8 text, then joins them into one frame
 * that rewrites the window from its top left corner. EscapeLength and ContinuationByte decide
 * which bytes take no column.
 */
#include "tools/probe/unit/unitview.h"

#include <algorithm>

namespace probe {

namespace {

// Length of the escape sequence at `i` (ESC [ ... final), 0 when none.
size_t EscapeLength(const std::string& line, size_t i) {
  if (line[i] != '\x1b' || i + 1 >= line.size() || line[i + 1] != '[') return 0;
  size_t j = i + 2;
  while (j < line.size() && !(line[j] >= 0x40 && line[j] <= 0x7E)) ++j;
  // An escape with no final byte runs to the end of the line.
  return j < line.size() ? j - i + 1 : line.size() - i;
}

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int VisibleColumns(const std::string& line) {
  int columns = 0;
  for (size_t i = 0; i < line.size();) {
    if (size_t skip = EscapeLength(line, i)) {
      i += skip;
      continue;
    }
    if (!ContinuationByte(line[i])) ++columns;
    ++i;
  }
  return columns;
}

std::string CutToColumns(const std::string& line, int columns) {
  int used = 0;
  bool coloured = false;
  for (size_t i = 0; i < line.size();) {
    if (size_t skip = EscapeLength(line, i)) {
      coloured = true;
      i += skip;
      continue;
    }
    if (!ContinuationByte(line[i])) {
      // Cuts just before the first character past the limit. With columns 3, "ab" ESC[31m "cd"
      // keeps "ab", the escape and "c", then adds a reset.
      if (used == columns) return line.substr(0, i) + (coloured ? "\x1b[0m" : "");
      ++used;
    }
    ++i;
  }
  return line;
}

std::string InPlaceFrame(const std::vector<std::string>& lines, TerminalSize size) {
  std::string out = "\x1b[H";
  // At least one row, even for a zero or negative height.
  const size_t rows = std::min(lines.size(), size_t(std::max(size.rows, 1)));
  for (size_t i = 0; i < rows; ++i) {
    out += CutToColumns(lines[i], size.columns) + "\x1b[K";
    // No newline after the window's last row, so nothing scrolls.
    if (i + 1 < rows) out += "\r\n";
  }
  return out + "\x1b[J";
}

}  // namespace probe
