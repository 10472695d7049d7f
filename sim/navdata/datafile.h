// Reading X-Plane/FlightGear navigation data files: the whole file, gzip
// or plain, then its rows one by one after the two header lines, until the
// closing "99".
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

// Calls `row` for every data row with its 1-based line number and the
// format version from the header (0 when the header is missing, which is
// reported). Blank lines are skipped; "99" ends the rows.
void ForEachDataRow(std::string_view text, std::string_view path, Diagnostics& diagnostics,
                    const std::function<void(std::string_view line, size_t lineNumber, int version)>& row);

}  // namespace navdata
