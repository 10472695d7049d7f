/*
 * Turns a BoeingFMC display into text: the title with a "page/count" number, then six rows of
 * label and data lines, then the bottom line. Data lines have a centre column between the left
 * half (index r) and right half (index r + 6). This Readable also maps the box byte 0x7F to "□",
 * besides the degree sign.
 */
#include "fmc/tests/support/boeingscreen.h"

#include <cstdio>

#include "fmc/boeing/boeingfmc.h"

namespace fmc::testing {

namespace {

std::string Readable(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\x7F') {
      out += "□";
    } else if (*c == '\xB0') {
      out += "°";
    } else {
      out += *c;
    }
  }
  return out;
}

}  // namespace

std::string BoeingBottomLine(BoeingFMC& fmc) {
  if (fmc.GetMessageLine()[0] != '\0') return fmc.GetMessageLine();
  // The Boeing bottom line shows "DELETE" in delete mode, after any message and before the
  // scratchpad.
  if (fmc.IsDeleteMode()) return "DELETE";
  return fmc.GetScratchpad();
}

std::string BoeingScreenText(BoeingFMC& fmc) {
  char pageNumber[32];
  // pageIndex counts from 0, so index 0 of 3 prints "1/3".
  std::snprintf(pageNumber, sizeof pageNumber, "%u/%u", fmc.pageIndex + 1, fmc.pageCount);
  std::string text = Readable(fmc.GetTitle()) + " " + pageNumber + "\n";
  for (uint32_t row = 0; row < 6; ++row) {
    const std::string number = std::to_string(row + 1) + " ";
    text += number + Readable(fmc.GetLabelLine(row)) + "|" + Readable(fmc.GetLabelLine(row + 6)) + "\n";
    text += number + Readable(fmc.GetDataLine(row)) + "|" + Readable(fmc.GetCentreLine(row)) + "|" +
            Readable(fmc.GetDataLine(row + 6)) + "\n";
  }
  // The bottom line also goes through Readable, so a box or degree byte in a message or the
  // scratchpad shows as its glyph.
  text += "> " + Readable(BoeingBottomLine(fmc).c_str()) + "\n";
  return text;
}

}  // namespace fmc::testing
