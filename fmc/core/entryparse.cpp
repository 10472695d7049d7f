/*
 * Reads scratchpad text without exceptions: every reader returns an empty optional on bad input.
 * SplitEntry cuts an entry into pieces. The number readers skip blanks and a sign, then use
 * std::from_chars. The coordinate readers split a piece at blanks into degrees and minutes, then
 * check the hemisphere letter and the range.
 */
#include "fmc/core/entryparse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text.h"

namespace fmc {
namespace {

using common::IsBlank;

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

}  // namespace

std::vector<std::string> SplitEntry(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Using <= lets the piece after the last separator be taken; e.g. "ABC//090/" split at "/" gives
  // "ABC" and "090", with the empty pieces dropped.
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::optional<int> ReadLeadingInt(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars accepts its own '-', so a doubled sign as in "--5" reads a negative magnitude and
  // is refused. Digits that overflow long long give an error. Text after the digits is ignored:
  // "12ABC" reads 12.
  if (error != std::errc() || end == text.data() || magnitude < 0) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> ReadLeadingDouble(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // from_chars wants no sign and reads "inf"/"nan", which no entry means.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> ReadCoordinatePiece(std::string_view piece, char negativeLetter) {
  if (piece.empty()) return std::nullopt;
  const std::vector<std::string> parts = SplitEntry(piece, " ");
  if (parts.empty()) return std::nullopt;
  // The first character is skipped as the hemisphere letter without being checked here. A blank
  // right after the letter, as in "N 47", leaves no digits and fails.
  const std::optional<int> degrees = ReadLeadingInt(std::string_view(parts[0]).substr(1));
  if (!degrees || *degrees < 0) return std::nullopt;
  double minutes = 0.0;
  if (parts.size() > 1) {
    const std::optional<double> read = ReadLeadingDouble(parts[1]);
    if (!read || *read < 0.0 || *read >= 60.0) return std::nullopt;
    minutes = *read;
  }
  // E.g. "N47 30.5" gives 47 + 30.5 / 60 = 47.5083, and "W122 18" with W as negativeLetter gives
  // -122.3.
  const double value = *degrees + minutes / 60.0;
  return piece[0] == negativeLetter ? -value : value;
}

namespace {

std::optional<double> ReadCoordinateWithin(std::string_view piece, char positiveLetter, char negativeLetter,
                                           double limitDeg) {
  if (piece.empty() || (piece[0] != positiveLetter && piece[0] != negativeLetter)) return std::nullopt;
  const std::optional<double> value = ReadCoordinatePiece(piece, negativeLetter);
  if (!value || std::abs(*value) > limitDeg) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ReadLatitudePiece(std::string_view piece) { return ReadCoordinateWithin(piece, 'N', 'S', 90.0); }

std::optional<double> ReadLongitudePiece(std::string_view piece) {
  return ReadCoordinateWithin(piece, 'E', 'W', 180.0);
}

bool IsLatLonEntry(std::string_view first, std::string_view second) {
  // Only the first letters are tested, and a '/' in the second piece refuses the pair; whether the
  // pieces read is left to the latitude and longitude readers.
  return !first.empty() && !second.empty() && (first[0] == 'N' || first[0] == 'S') &&
         (second[0] == 'E' || second[0] == 'W') && second.find('/') == std::string_view::npos;
}

}  // namespace fmc
