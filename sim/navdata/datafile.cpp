#include "sim/navdata/datafile.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "sim/navdata/rowtokens.h"

namespace navdata {

bool ReadDataFile(const std::string& path, std::string& contents, std::string& error) {
  contents.clear();
  // gzread reads plain files unchanged, so one path serves both forms.
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": " + (errno ? std::strerror(errno) : "cannot open");
    return false;
  }
  gzbuffer(file, 256 * 1024);
  constexpr size_t kChunk = 1 << 20;
  error.clear();
  while (true) {
    const size_t used = contents.size();
    contents.resize(used + kChunk);
    const int n = gzread(file, contents.data() + used, kChunk);
    contents.resize(used + static_cast<size_t>(n > 0 ? n : 0));
    if (n < 0) {
      // A damaged or truncated stream: keep what arrived, and say so.
      int code = 0;
      const char* message = gzerror(file, &code);
      error = path + ": " + (code == Z_ERRNO ? std::strerror(errno) : message);
      break;
    }
    if (n == 0) break;
  }
  gzclose(file);
  if (!error.empty() && contents.empty()) return false;
  return true;
}

namespace {

// Any format version a data file has carried starts at 600 (fix.dat); no
// row code or coordinate that can open the rows is that large.
constexpr int64_t kLowestVersion = 600;
constexpr int64_t kHighestVersion = 99999;

bool IsOriginLine(std::string_view first) { return first == "I" || first == "A" || first == "i" || first == "a"; }

}  // namespace

DataHeader ReadDataHeader(std::string_view text) {
  DataHeader header;
  while (!text.empty()) {
    std::string_view rest = text;
    const std::string_view first = FirstField(NextLine(rest));
    int64_t number = 0;
    if (first.empty() || IsOriginLine(first)) {
      // blank or origin line
    } else if (header.version == 0 && ParseInteger(first, number) && number >= kLowestVersion &&
               number <= kHighestVersion) {
      header.version = static_cast<int>(number);
    } else {
      break;
    }
    text = rest;
    ++header.linesBefore;
  }
  header.rowsStart = text;
  return header;
}

bool ForEachDataRow(std::string_view text, std::string_view path, Diagnostics& diagnostics,
                    const std::function<void(std::string_view, size_t, int)>& row) {
  const DataHeader header = ReadDataHeader(text);
  text = header.rowsStart;
  size_t lineNumber = header.linesBefore;
  if (header.version == 0) {
    double number = 0;
    std::string_view peek = text;
    if (!text.empty() && !ParseDouble(FirstField(NextLine(peek)), number)) {
      diagnostics.Report(path, lineNumber + 1, "not a navigation data file: no format version line and no data row");
      return false;
    }
    diagnostics.Report(path, lineNumber + 1, "no format version line before the rows; newest layout assumed");
  }
  while (!text.empty()) {
    std::string_view line = NextLine(text);
    ++lineNumber;
    const std::string_view first = FirstField(line);
    if (first.empty()) continue;
    if (first == "99") return true;
    row(line, lineNumber, header.version);
  }
  return true;
}

}  // namespace navdata
