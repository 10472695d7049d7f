/*
 * Turns an AirbusFMC display into text for whole-screen comparisons. The screen text is the title,
 * then six rows of two lines each (labels, then data). The left half of row r comes from index r
 * and the right half from index r + 6, and the bottom line closes the screen. The colour text
 * follows the same halves with one letter per line. Readable copies bytes and swaps the degree
 * byte 0xB0 for the UTF-8 "°".
 */
#include "fmc/tests/support/airbusscreen.h"

#include "fmc/airbus/airbusfmc.h"

namespace fmc::testing {

std::string Readable(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    // Any byte other than 0xB0 is copied unchanged, so text without it comes back as it went in.
    if (*c == '\xB0') {
      out += "°";
    } else {
      out += *c;
    }
  }
  return out;
}

namespace {

char ColourLetter(uint32_t colour) {
  switch (colour) {
    case Green: return 'g';
    case White: return 'w';
    case Cyan: return 'c';
    case Amber: return 'a';
    // Any colour outside the four known ones shows as '?'.
    default: return '?';
  }
}

}  // namespace

std::string AirbusBottomLine(AirbusFMC& fmc) {
  // A non-empty message line wins over delete mode, and delete mode wins over the scratchpad.
  if (fmc.GetMessageLine()[0] != '\0') return fmc.GetMessageLine();
  if (fmc.IsDeleteMode()) return "DEL";
  return fmc.GetScratchpad();
}

std::string AirbusScreenText(AirbusFMC& fmc) {
  std::string text = Readable(fmc.GetTitle()) + "\n";
  for (uint32_t row = 0; row < 6; ++row) {
    const std::string number = std::to_string(row + 1) + " ";
    text += number + Readable(fmc.GetLabelLine(row)) + "|" + Readable(fmc.GetLabelLine(row + 6)) + "\n";
    text += number + Readable(fmc.GetDataLine(row)) + "|" + Readable(fmc.GetDataLine(row + 6)) + "\n";
  }
  // The bottom line is not passed through Readable, so a degree byte there stays as the raw byte.
  text += "> " + AirbusBottomLine(fmc) + "\n";
  return text;
}

std::string AirbusColourText(AirbusFMC& fmc) {
  std::string text;
  for (uint32_t row = 0; row < 6; ++row) {
    text += std::to_string(row + 1) + " ";
    text += ColourLetter(fmc.GetLabelLineColour(row));
    text += ' ';
    text += ColourLetter(fmc.GetLabelLineColour(row + 6));
    text += '|';
    text += ColourLetter(fmc.GetDataLineColour(row));
    text += ' ';
    text += ColourLetter(fmc.GetDataLineColour(row + 6));
    text += '\n';
  }
  return text;
}

}  // namespace fmc::testing
