// The Airbus MCDU screen as text, for comparing whole screens in tests:
//
//   F-PLN                title
//   1      100°|         row 1 labels, left|right
//   1 KSEA16L|---/---    row 1 data, left|right
//   ...                  rows 2 to 6
//   > KPDX               bottom line: message, DEL or scratchpad
//
// and its colours, one letter per line (g green, w white, c cyan, a amber):
//
//   1 g g|w w            row 1 labels left, right | data left, right
//
// The degree sign (0xB0) is shown as °.
#pragma once

#include <string>

namespace fmc {
class AirbusFMC;
}

namespace fmc::testing {

// A screen text as the tests write it: the degree sign as °.
std::string Readable(const char* text);

std::string AirbusScreenText(AirbusFMC& fmc);
std::string AirbusColourText(AirbusFMC& fmc);
std::string AirbusBottomLine(AirbusFMC& fmc);

}  // namespace fmc::testing
