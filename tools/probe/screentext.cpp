#include "tools/probe/screentext.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "tools/probe/valueformat.h"

namespace probe {

using exchange::FieldText;
using exchange::Layout;

namespace {

constexpr uint8_t BoxByte = 0x7F;
constexpr uint8_t NoColour = 0xFF;

// Select Graphic Rendition for a colour code: amber as the terminal's yellow,
// any other colour magenta as the Airbus display shows it.
const char* ColourSgr(uint8_t code) {
  switch (code) {
    case exchange::Green: return "32";
    case exchange::White: return "37";
    case exchange::Cyan: return "36";
    case exchange::Amber: return "33";
    default: return "35";
  }
}

// One cell, one column: bytes a terminal would act on become "?".
std::string CellText(uint8_t byte, bool utf8) {
  if (byte == BoxByte) return utf8 ? "\u25a1" : "#";
  if (byte >= 0xA0) return utf8 ? ShowableText(byte) : std::string(1, char(byte));
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, char(byte));
  return "?";
}

struct Cell {
  uint8_t byte = ' ';
  uint8_t colour = NoColour;
  bool reverse = false;
};

std::string Sgr(const Cell& cell) {
  std::string codes = cell.colour == NoColour ? "0" : std::string("0;") + ColourSgr(cell.colour);
  return "\x1b[" + codes + (cell.reverse ? ";7m" : "m");
}

// One screen line as bytes of the ANSI code page; a part that overlaps
// another is drawn over it, as a later draw on the unit would be.
class Row {
 public:
  Row() : cells_(ScreenColumns) {}

  void Put(int column, std::string_view text, uint8_t colour, bool reverse = false) {
    for (size_t i = 0; i < text.size(); ++i) {
      int c = column + int(i);
      if (c >= 0 && c < ScreenColumns) cells_[size_t(c)] = {uint8_t(text[i]), colour, reverse};
    }
  }
  void Left(std::string_view text, uint8_t colour, bool reverse = false) { Put(0, text, colour, reverse); }
  void Right(std::string_view text, uint8_t colour) { Put(ScreenColumns - int(text.size()), text, colour); }
  void Centre(std::string_view text, uint8_t colour) { Put((ScreenColumns - int(text.size())) / 2, text, colour); }

  std::string Text(ScreenStyle style) const {
    std::string out;
    Cell shown;  // what the terminal draws with now
    for (const Cell& cell : cells_) {
      // A blank shows no colour, so only reverse video makes it switch.
      const bool differs = cell.reverse != shown.reverse || (cell.byte != ' ' && cell.colour != shown.colour);
      if (style.colour && differs) {
        out += Sgr(cell);
        shown = cell;
      }
      out += CellText(cell.byte, style.utf8);
    }
    if (style.colour && (shown.colour != NoColour || shown.reverse)) out += "\x1b[0m";
    return out;
  }

 private:
  std::vector<Cell> cells_;
};

std::string ColourNames(uint8_t left, uint8_t right) {
  return std::string("  ") + exchange::ColourName(left) + "/" + exchange::ColourName(right);
}

}  // namespace

bool LocaleTakesUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string text = common::Lower(value);
    return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
  }
  return false;
}

std::string RenderScreen(Layout layout, const exchange::PublishedScreen& s, ScreenStyle style) {
  const std::string border = "+" + std::string(ScreenColumns, '-') + "+";
  const bool airbus = layout == Layout::Airbus;
  const bool names = airbus && !style.colour;
  // The Boeing unit is green throughout; the Airbus one has a white title
  // and bottom line and the colours the gauge publishes for the rows.
  const uint8_t plain = airbus ? uint8_t(exchange::White) : uint8_t(exchange::Green);
  auto colour = [&](uint8_t code) { return airbus ? code : uint8_t(exchange::Green); };
  auto framed = [&](const Row& row) { return "|" + row.Text(style) + "|"; };
  std::string out = border + "\n";

  Row title;
  title.Centre(FieldText(s.title), plain);
  if (!airbus) title.Right(FieldText(s.pageNumber), plain);
  out += framed(title) + (airbus && s.moreAbove ? "  more above" : "") + "\n";

  for (int row = 0; row < exchange::RowCount; ++row) {
    int left = row;
    int right = row + exchange::RowCount;
    Row label;
    label.Left(FieldText(s.labelLines[left]), colour(s.labelColours[left]));
    label.Right(FieldText(s.labelLines[right]), colour(s.labelColours[right]));
    out += framed(label);
    if (names) out += ColourNames(s.labelColours[left], s.labelColours[right]);
    out += "\n";

    Row data;
    const bool highlighted = !airbus && row == 0 && s.row1Highlight;
    data.Left(FieldText(s.dataLines[left]), colour(s.dataColours[left]), highlighted && style.colour);
    if (!airbus) data.Centre(FieldText(s.centreLines[row]), plain);
    data.Right(FieldText(s.dataLines[right]), colour(s.dataColours[right]));
    out += framed(data);
    if (names) out += ColourNames(s.dataColours[left], s.dataColours[right]);
    if (highlighted && !style.colour) out += "  row 1 highlighted";
    out += "\n";
  }

  Row bottom;
  bottom.Left(FieldText(s.scratchpad), plain);
  out += framed(bottom) + (airbus && s.moreBelow ? "  more below" : "") + "\n";
  out += border + "\n";
  return out;
}

std::string StateText(exchange::GaugeState state, const exchange::GaugeStatusCopy& status) {
  switch (state) {
    case exchange::GaugeState::NoGauge: return "no gauge";
    case exchange::GaugeState::WrongLayout: {
      auto loaded = exchange::LayoutOfGaugeId(status.gaugeId);
      return std::string("wrong layout (") + (loaded ? exchange::LayoutName(*loaded) : "?") + " loaded)";
    }
    case exchange::GaugeState::NotOperational: return "not operational";
    case exchange::GaugeState::Operational: return "";
  }
  return "";
}

}  // namespace probe
