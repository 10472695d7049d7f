// A unit's screen as the tests compare it, for both units: what the unit's
// gauge would publish, captured from the FMC (ScreenOf) and rendered as
// text by the layout of the unit (ScreenText):
//
//   RTE 1/2              title; the Boeing layout adds the page number
//   1 ORIGIN|DEST        row 1 labels, left|right
//   1 KSEA||KPDX         row 1 data: left|centre|right on the Boeing layout,
//                        left|right on the Airbus one
//   ...                  rows 2 to 6
//   > KPDX               bottom line: message, the layout's delete word
//                        (DELETE, DEL) or the scratchpad
//
// and the colours, one letter per line by the published colour map
// (g green, w white, c cyan, a amber, ? any other):
//
//   1 g g|w w            row 1 labels left, right | data left, right
//
// The box glyph (0x7F) is shown as □ and the degree sign (0xB0) as °, so an
// expected screen reads as the pilot sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exchange/publishedscreen.h"

namespace fmc {
class FMC;
class BoeingFMC;
class AirbusFMC;
}  // namespace fmc

namespace fmc::testing {

struct Screen {
  exchange::Layout layout = exchange::Layout::Boeing;
  std::string title;
  std::string pageNumber;           // Boeing: "1/2"
  std::vector<std::string> labels;  // 0..5 left rows 1..6, 6..11 right rows 1..6
  std::vector<std::string> data;
  std::vector<std::string> centre;  // Boeing: rows 1..6
  std::vector<uint32_t> labelColours;
  std::vector<uint32_t> dataColours;
  std::string bottomLine;  // as the gauge publishes it
};

Screen ScreenOf(BoeingFMC& fmc);
Screen ScreenOf(AirbusFMC& fmc);

std::string ScreenText(const Screen& screen);
std::string ColourText(const Screen& screen);

// A text as the tests write it: the box as □, the degree sign as °.
std::string Readable(const std::string& text);

using Lines = std::vector<std::string>;

}  // namespace fmc::testing
