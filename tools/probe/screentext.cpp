#include "tools/probe/screentext.h"

#include <string_view>

#include "tools/probe/valueformat.h"

namespace probe {

using exchange::FieldText;
using exchange::Layout;

namespace {

// One screen line as bytes of the ANSI code page; a part that overlaps
// another is drawn over it, as a later draw on the unit would be.
class Row {
 public:
  Row() : cells_(ScreenColumns, ' ') {}

  void Put(int column, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      int c = column + int(i);
      if (c >= 0 && c < ScreenColumns) cells_[size_t(c)] = text[i];
    }
  }
  void Left(std::string_view text) { Put(0, text); }
  void Right(std::string_view text) { Put(ScreenColumns - int(text.size()), text); }
  void Centre(std::string_view text) { Put((ScreenColumns - int(text.size())) / 2, text); }

  std::string Text() const {
    std::string out;
    for (char c : cells_) out += ShowableText(uint8_t(c));
    return out;
  }

 private:
  std::string cells_;
};

std::string Framed(const Row& row) { return "|" + row.Text() + "|"; }

std::string Colours(uint8_t left, uint8_t right) {
  return std::string("  ") + exchange::ColourName(left) + "/" + exchange::ColourName(right);
}

}  // namespace

std::string RenderScreen(Layout layout, const exchange::PublishedScreen& s) {
  const std::string border = "+" + std::string(ScreenColumns, '-') + "+";
  bool airbus = layout == Layout::Airbus;
  std::string out = border + "\n";

  Row title;
  title.Centre(FieldText(s.title));
  if (!airbus) title.Right(FieldText(s.pageNumber));
  out += Framed(title) + (airbus && s.moreAbove ? "  more above" : "") + "\n";

  for (int row = 0; row < exchange::RowCount; ++row) {
    int left = row;
    int right = row + exchange::RowCount;
    Row label;
    label.Left(FieldText(s.labelLines[left]));
    label.Right(FieldText(s.labelLines[right]));
    out += Framed(label);
    if (airbus) out += Colours(s.labelColours[left], s.labelColours[right]);
    out += "\n";

    Row data;
    data.Left(FieldText(s.dataLines[left]));
    if (!airbus) data.Centre(FieldText(s.centreLines[row]));
    data.Right(FieldText(s.dataLines[right]));
    out += Framed(data);
    if (airbus) out += Colours(s.dataColours[left], s.dataColours[right]);
    if (!airbus && row == 0 && s.row1Highlight) out += "  row 1 highlighted";
    out += "\n";
  }

  Row bottom;
  bottom.Left(FieldText(s.scratchpad));
  out += Framed(bottom) + (airbus && s.moreBelow ? "  more below" : "") + "\n";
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
