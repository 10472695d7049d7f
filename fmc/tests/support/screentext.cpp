/*
 * Captures what an FMC's gauge would publish into a Screen and renders it as text for comparisons.
 * For each unit, ScreenOf calls Capture for the rows, colours and bottom line that both layouts
 * share. The Boeing one then adds its page number and centre column. ScreenText and ColourText
 * read LayoutTraits to decide whether the page number and the centre column appear.
 */
#include "fmc/tests/support/screentext.h"

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"

namespace fmc::testing {

namespace {

// What the two gauges publish differently.
struct LayoutTraits {
  bool pageNumber;
  bool centreColumn;
  // Shown as the bottom line in delete mode when no message is up.
  const char* deleteWord;
};

LayoutTraits TraitsOf(exchange::Layout layout) {
  if (layout == exchange::Layout::Boeing) return {true, true, "DELETE"};
  return {false, false, "DEL"};
}

Screen Capture(FMC& fmc, exchange::Layout layout) {
  Screen screen;
  screen.layout = layout;
  screen.title = fmc.GetTitle();
  // ScreenText and ColourText index up to 2 × RowCount − 1, so lineCount must reach that.
  for (uint32_t i = 0; i < fmc.lineCount; ++i) {
    screen.labels.emplace_back(fmc.GetLabelLine(i));
    screen.data.emplace_back(fmc.GetDataLine(i));
    screen.labelColours.push_back(fmc.GetLabelLineColour(i));
    screen.dataColours.push_back(fmc.GetDataLineColour(i));
  }
  screen.bottomLine = fmc.GetMessageLine();
  // A message wins; only when there is none does the delete word or the scratchpad show.
  if (screen.bottomLine.empty()) {
    screen.bottomLine = fmc.IsDeleteMode() ? TraitsOf(layout).deleteWord : fmc.GetScratchpad();
  }
  return screen;
}

// The result of ColourCodeOf indexes these five letters, so it must stay within 0..4.
char ColourLetter(uint32_t colour) { return "gwca?"[exchange::ColourCodeOf(colour)]; }

}  // namespace

Screen ScreenOf(BoeingFMC& fmc) {
  Screen screen = Capture(fmc, exchange::Layout::Boeing);
  // pageIndex counts from 0, so the first of two pages reads "1/2".
  screen.pageNumber = std::to_string(fmc.pageIndex + 1) + "/" + std::to_string(fmc.pageCount);
  for (uint32_t row = 0; row < exchange::RowCount; ++row) screen.centre.emplace_back(fmc.GetCentreLine(row));
  return screen;
}

// No centre rows are captured, and ScreenText skips them for this layout.
Screen ScreenOf(AirbusFMC& fmc) { return Capture(fmc, exchange::Layout::Airbus); }

std::string Readable(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\x7F') {
      out += "□";
    } else if (c == '\xB0') {
      out += "°";
    } else {
      out += c;
    }
  }
  return out;
}

std::string ScreenText(const Screen& screen) {
  const LayoutTraits traits = TraitsOf(screen.layout);
  std::string text = Readable(screen.title);
  if (traits.pageNumber) text += " " + screen.pageNumber;
  text += "\n";
  for (size_t row = 0; row < exchange::RowCount; ++row) {
    // Right-side entries sit RowCount past the left ones.
    const size_t right = row + exchange::RowCount;
    const std::string number = std::to_string(row + 1) + " ";
    text += number + Readable(screen.labels[row]) + "|" + Readable(screen.labels[right]) + "\n";
    text += number + Readable(screen.data[row]) + "|";
    if (traits.centreColumn) text += Readable(screen.centre[row]) + "|";
    text += Readable(screen.data[right]) + "\n";
  }
  // The "> " marker lets a caller cut the page off from its bottom line.
  text += "> " + Readable(screen.bottomLine) + "\n";
  return text;
}

std::string ColourText(const Screen& screen) {
  std::string text;
  for (size_t row = 0; row < exchange::RowCount; ++row) {
    const size_t right = row + exchange::RowCount;
    text += std::to_string(row + 1) + " ";
    text += ColourLetter(screen.labelColours[row]);
    text += ' ';
    text += ColourLetter(screen.labelColours[right]);
    text += '|';
    text += ColourLetter(screen.dataColours[row]);
    text += ' ';
    text += ColourLetter(screen.dataColours[right]);
    text += '\n';
  }
  return text;
}

}  // namespace fmc::testing
