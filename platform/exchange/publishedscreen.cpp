#include "platform/exchange/publishedscreen.h"

#include <cstring>

namespace exchange {

std::optional<Layout> LayoutOfGaugeId(uint32_t gaugeId) {
  if (gaugeId == BoeingGaugeId) return Layout::Boeing;
  if (gaugeId == AirbusGaugeId) return Layout::Airbus;
  return std::nullopt;
}

uint32_t GaugeIdOf(Layout layout) { return layout == Layout::Boeing ? BoeingGaugeId : AirbusGaugeId; }

const char* LayoutName(Layout layout) { return layout == Layout::Boeing ? "Boeing" : "Airbus"; }

GaugeState StateOf(const GaugeStatusCopy& copy, std::optional<Layout> wanted) {
  auto loaded = LayoutOfGaugeId(copy.gaugeId);
  if (!loaded) return GaugeState::NoGauge;
  if (wanted && *wanted != *loaded) return GaugeState::WrongLayout;
  return copy.status == 1 ? GaugeState::Operational : GaugeState::NotOperational;
}

namespace {

void Add(ReadList& list, uint16_t offset, uint16_t size, void* destination) {
  list.items[list.count++] = {offset, size, destination};
}

}  // namespace

ReadList StatusReadList(GaugeStatusCopy& copy) {
  ReadList list;
  Add(list, GaugeId.offset, GaugeId.width, &copy.gaugeId);
  Add(list, GaugeStatus.offset, GaugeStatus.width, &copy.status);
  return list;
}

ReadList ScreenReadList(Layout layout, PublishedScreen& s) {
  ReadList list;
  Add(list, Scratchpad.offset, sizeof s.scratchpad, s.scratchpad);
  Add(list, Title.offset, sizeof s.title, s.title);
  Add(list, boeing::PageNumber.offset, sizeof s.pageNumber, s.pageNumber);
  if (layout == Layout::Boeing) {
    for (int i = 0; i < LineCount; ++i) {
      Add(list, uint16_t(boeing::DataLines + boeing::DataLineWidth * i), boeing::DataLineWidth, s.dataLines[i]);
      Add(list, uint16_t(boeing::LabelLines + boeing::LabelLineWidth * i), boeing::LabelLineWidth, s.labelLines[i]);
    }
    for (int k = 0; k < RowCount; ++k)
      Add(list, uint16_t(boeing::CentreLines + boeing::CentreLineWidth * k), boeing::CentreLineWidth, s.centreLines[k]);
    Add(list, boeing::Row1Highlight.offset, 1, &s.row1HighlightByte);
  } else {
    for (int i = 0; i < LineCount; ++i) {
      Add(list, uint16_t(airbus::DataLines + airbus::DataLineWidth * i), airbus::DataLineWidth, s.dataLines[i]);
      Add(list, uint16_t(airbus::LabelLines + airbus::LabelLineWidth * i), airbus::LabelLineWidth, s.labelLines[i]);
      Add(list, uint16_t(airbus::DataColours + i), 1, &s.dataColours[i]);
      Add(list, uint16_t(airbus::LabelColours + i), 1, &s.labelColours[i]);
    }
    Add(list, airbus::MoreBelow.offset, 1, &s.moreBelowByte);
    Add(list, airbus::MoreAbove.offset, 1, &s.moreAboveByte);
  }
  return list;
}

bool QueueReads(const ReadList& list, fsuipc::Result* result) {
  for (size_t i = 0; i < list.count; ++i) {
    const FieldRead& r = list.items[i];
    if (!fsuipc::QueueRead(r.offset, r.size, r.destination, result)) return false;
  }
  return true;
}

void FinishScreenRead(Layout layout, PublishedScreen& s) {
  if (layout == Layout::Boeing) {
    s.row1Highlight = s.row1HighlightByte != 0;
    return;
  }
  s.moreBelow = s.moreBelowByte != 0;
  s.moreAbove = s.moreAboveByte != 0;
  for (int i = 0; i < LineCount; ++i) {
    if (s.dataColours[i] >= 5) s.dataColours[i] = Green;
    if (s.labelColours[i] >= 5) s.labelColours[i] = Green;
  }
}

std::string_view FieldText(const char* field, size_t width) {
  const void* zero = std::memchr(field, 0, width);
  return {field, zero != nullptr ? size_t(static_cast<const char*>(zero) - field) : width};
}

const char* ColourName(uint8_t code) {
  switch (code) {
    case Green: return "green";
    case White: return "white";
    case Cyan: return "cyan";
    case Amber: return "amber";
    default: return "other";
  }
}

}  // namespace exchange
