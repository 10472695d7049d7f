// Reading X-Plane/FlightGear navigation data files: gzip or plain, in
// pieces that end at line ends, and their rows one by one after the
// header, until the closing "99".
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/problem.h"
#include "sim/navdata/diagnostics.h"

namespace navdata {

// Takes the next piece of a file's text (whole lines); false to stop.
using PieceConsumer = std::function<bool(std::string_view piece)>;

// How a read that handed over pieces ended: the damage of a compressed file
// broken off part way (the pieces before it were handed over), none when the
// file was read to its end or `consume` stopped.
struct DataFileRead {
  std::optional<common::Problem> damage;
};

// Reads a file, inflating a gzip-compressed one, and hands its text to
// `consume` piece by piece; the next piece is read on a second thread
// while `consume` works on this one. A problem when the file cannot be
// opened, or is damaged before its first piece. A piece holds about
// `pieceBytes`, more when one line is longer.
inline constexpr size_t DataPieceBytes = 4 << 20;
common::Parsed<DataFileRead> ReadDataFile(const std::string& path, const PieceConsumer& consume,
                                          size_t pieceBytes = DataPieceBytes);

// The rows of one file, fed in pieces of whole lines. The header is what
// files in the wild have: blank lines, the "I" or "A" origin line (missing,
// or after the version), and the first line that starts with a format
// version (600, 810, 1100, ...), which decides the layout of every row.
// Each row goes to `row` with its 1-based line number and that version
// (0 when the file has none, which is reported). Blank lines are skipped;
// "99" ends the rows. A text with neither a version nor a numeric first
// row is no data file: one line says so and no row is read.
class DataRows {
 public:
  using RowFunction = std::function<void(std::string_view line, size_t lineNumber, int version)>;

  DataRows(std::string_view path, Diagnostics& diagnostics, RowFunction row);

  // False once the rows have ended, or the file was refused.
  bool Feed(std::string_view piece);
  bool refused() const { return refused_; }
  int version() const { return version_; }

 private:
  bool EndHeader(std::string_view firstField);

  std::string_view path_;
  Diagnostics& diagnostics_;
  RowFunction row_;
  size_t lineNumber_ = 0;
  int version_ = 0;
  bool inHeader_ = true;
  bool ended_ = false;
  bool refused_ = false;
};

// How a parser is handed its text: it calls the feed with the function
// that takes each piece (a whole text in one piece, or a file's pieces).
using TextFeed = std::function<void(const PieceConsumer& take)>;
TextFeed WholeText(std::string_view text);

}  // namespace navdata
