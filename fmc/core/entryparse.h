// Reading scratchpad entries: pieces split at the entry separator, numbers
// read the way the pages always read them (leading blanks skipped, the rest
// after the number ignored), latitude/longitude pieces.
//   ABC               ident
//   N47 30.5/W122 18  latitude/longitude (degrees, optional decimal minutes)
//   ABC/090/12.5      place/bearing/distance
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fmc {

// Splits at any character of `separators`, dropping empty pieces.
std::vector<std::string> SplitEntry(std::string_view text, std::string_view separators);

// A whole number at the start of the text after blanks, with an optional
// sign; none when no digits follow or it does not fit 32 bits.
std::optional<int> ReadLeadingInt(std::string_view text);
// A finite decimal number at the start of the text after blanks.
std::optional<double> ReadLeadingDouble(std::string_view text);

// One piece of a latitude/longitude entry, e.g. "N47 30.5" or "W122":
// the hemisphere letter, whole degrees (not negative), optional minutes
// (0 up to 60).
// None for a piece that does not read; `negativeLetter` (S or W) negates.
std::optional<double> ReadCoordinatePiece(std::string_view piece, char negativeLetter);

// A latitude piece (N or S, at most 90 degrees) and a longitude piece (E or
// W, at most 180 degrees); none when the piece does not read or is beyond
// the range, e.g. "N91" or "W12218.0" typed without the blank.
std::optional<double> ReadLatitudePiece(std::string_view piece);
std::optional<double> ReadLongitudePiece(std::string_view piece);

// True when the two pieces look like latitude then longitude.
bool IsLatLonEntry(std::string_view first, std::string_view second);

}  // namespace fmc
