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

void ForEachDataRow(std::string_view text, std::string_view path, Diagnostics& diagnostics,
                    const std::function<void(std::string_view, size_t, int)>& row) {
  size_t lineNumber = 0;
  int version = 0;
  // Header: "I" (or "A") alone, then a line that starts with the version.
  std::string_view peek = text;
  std::string_view first = NextLine(peek);
  RowTokens firstTokens(first);
  if (firstTokens.size() >= 1 && (firstTokens[0] == "I" || firstTokens[0] == "A")) {
    text = peek;
    lineNumber = 1;
    std::string_view second = NextLine(text);
    lineNumber = 2;
    int64_t number = 0;
    if (ParseInteger(RowTokens(second)[0], number) && number > 0 && number < 100000) {
      version = static_cast<int>(number);
    } else {
      diagnostics.Report(path, 2, "no format version at the start of the line; newest layout assumed");
    }
  } else {
    diagnostics.Report(path, 1, "missing the I/A header line; newest layout assumed");
  }
  while (!text.empty()) {
    std::string_view line = NextLine(text);
    ++lineNumber;
    const std::string_view first = FirstField(line);
    if (first.empty()) continue;
    if (first == "99") return;
    row(line, lineNumber, version);
  }
}

}  // namespace navdata
