// Where things sit on the Boeing CDU screen: line select rows 1..6 on the
// left are lines 0..5, on the right 6..11; and the texts several pages share.
#pragma once

#include <cstdint>

namespace fmc {

constexpr uint32_t RowsPerSide = 6;
// Rows 1..5 list items; row 6 carries the page's prompts.
constexpr uint32_t ListRowCount = 5;

constexpr uint32_t Left(uint32_t row) { return row - 1; }
constexpr uint32_t Right(uint32_t row) { return RowsPerSide + row - 1; }
constexpr bool IsLeftKey(uint32_t j) { return j < RowsPerSide; }
// The row (0..5) a line select key sits on, left or right.
constexpr uint32_t RowOfKey(uint32_t j) { return j % RowsPerSide; }

constexpr const char* Dashes = "------------------------------";
// The "box" entry field: four box glyphs.
constexpr const char* Boxes = "\x7F\x7F\x7F\x7F";
constexpr char DegreeSign = '\xB0';

}  // namespace fmc
