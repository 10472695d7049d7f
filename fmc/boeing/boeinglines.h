// What several Boeing CDU pages share on the screen: the list rows and the
// texts. The lines themselves are numbered in fmc/core/screenline.h.
#pragma once

#include <cstdint>

namespace fmc {

// Rows 1..5 list items; row 6 carries the page's prompts.
constexpr uint32_t ListRowCount = 5;

constexpr const char* Dashes = "------------------------------";
// The "box" entry field: four box glyphs.
constexpr const char* Boxes = "\x7F\x7F\x7F\x7F";
constexpr char DegreeSign = '\xB0';

}  // namespace fmc
