// The Boeing CDU screen as text, for comparing whole screens in tests:
//
//   RTE 1/2              title and page number
//   1 ORIGIN|DEST        row 1 labels, left|right
//   1 KSEA||KPDX         row 1 data, left|centre|right
//   ...                  rows 2 to 6
//   > KPDX               bottom line: message, DELETE or scratchpad
//
// The box glyph (0x7F) is shown as □ and the degree sign (0xB0) as °, so an
// expected screen reads as the pilot sees it.
#pragma once

#include <string>

namespace fmc {
class BoeingFMC;
}

namespace fmc::testing {

std::string BoeingScreenText(BoeingFMC& fmc);

// The bottom line as the Boeing gauge publishes it.
std::string BoeingBottomLine(BoeingFMC& fmc);

}  // namespace fmc::testing
