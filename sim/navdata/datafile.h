// Reading X-Plane/FlightGear navigation data files: the whole file, gzip
// or plain, then its rows one by one after the header, until the closing
// "99".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "sim/navdata/diagnostics.h"

namespace navdata {

// Reads a file whole; a gzip-compressed file is inflated. False with the
// reason when it cannot be read. A damaged compressed file gives what
// could be read, true, and the reason in `error`.
bool ReadDataFile(const std::string& path, std::string& contents, std::string& error);

// The header as files in the wild have it: blank lines, the "I" or "A"
// origin line (missing, or after the version), and the first line that
// starts with a format version (810, 1100, ...). `rowsStart` is what
// follows it; `version` is 0 when there is no version line.
struct DataHeader {
  int version = 0;
  size_t linesBefore = 0;  // header lines taken off the front
  std::string_view rowsStart;
};
DataHeader ReadDataHeader(std::string_view text);

// Calls `row` for every data row with its 1-based line number and the
// file's format version (0 when it has none, which is reported). Blank
// lines are skipped; "99" ends the rows. A text with neither a version nor
// a numeric first row is no data file: one line says so, no row is read,
// and the result is false.
bool ForEachDataRow(std::string_view text, std::string_view path, Diagnostics& diagnostics,
                    const std::function<void(std::string_view line, size_t lineNumber, int version)>& row);

}  // namespace navdata
