/*
 * Builds the field list for one Boeing poll, in this order: scratchpad, title and page number;
 * then a data line and a label line for each of the 12 lines; then the six centre lines; and last
 * the row-1 highlight byte. Each entry pairs an offset and width in the exchange block with the
 * BoeingScreen buffer it fills.
 */
#include "display/boeing/boeingscreen.h"

#include "platform/exchange/exchangeblock.h"

namespace boeing {

std::array<display::FieldRead, ScreenFieldCount> ScreenReadList(BoeingScreen& screen) {
  namespace b = exchange::boeing;
  std::array<display::FieldRead, ScreenFieldCount> list{};
  // n must end at ScreenFieldCount, 34, which holds only while LineCount is 12 and RowCount is 6.
  int n = 0;
  list[n++] = {exchange::Scratchpad.offset, exchange::Scratchpad.width, screen.scratchpad};
  list[n++] = {exchange::Title.offset, exchange::Title.width, screen.title};
  list[n++] = {b::PageNumber.offset, b::PageNumber.width, screen.pageNumber};
  for (int i = 0; i < exchange::LineCount; ++i) {
    list[n++] = {uint16_t(b::DataLines + b::DataLineWidth * i), b::DataLineWidth,
                 screen.dataLines[i]};
    list[n++] = {uint16_t(b::LabelLines + b::LabelLineWidth * i), b::LabelLineWidth,
                 screen.labelLines[i]};
  }
  for (int k = 0; k < exchange::RowCount; ++k) {
    list[n++] = {uint16_t(b::CentreLines + b::CentreLineWidth * k), b::CentreLineWidth,
                 screen.centreLines[k]};
  }
  // The byte is read into highlightByte, not row1Highlight.
  list[n++] = {b::Row1Highlight.offset, b::Row1Highlight.width, &screen.highlightByte};
  return list;
}

}  // namespace boeing
