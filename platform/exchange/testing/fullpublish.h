// A link-level worst case shaped like a gauge's exchange: a whole publish of
// one layout with every text at its field's full width, then TypedChar and
// every key flag read one byte at a time, so more requests than the gauge
// itself queues (it reads each flag group at once). For tests of the link;
// the gauge's own exchange is measured through its own code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/exchange/exchangeblock.h"

namespace exchange::testing {

struct PublishRequest {
  bool write;
  uint16_t offset;
  uint16_t size;
};

inline std::vector<PublishRequest> FullPublish(bool boeingLayout) {
  std::vector<PublishRequest> r;
  auto write = [&](uint32_t offset, uint32_t size) { r.push_back({true, uint16_t(offset), uint16_t(size)}); };
  auto read = [&](uint32_t offset) { r.push_back({false, uint16_t(offset), 1}); };
  write(GaugeId.offset, GaugeId.width);
  write(GaugeStatus.offset, GaugeStatus.width);
  write(Title.offset, Title.width);
  if (boeingLayout) {
    write(boeing::PageNumber.offset, boeing::PageNumber.width);
    write(Scratchpad.offset, Scratchpad.width);
    for (int i = 0; i < LineCount; ++i) {
      write(boeing::DataLines + boeing::DataLineWidth * i, boeing::DataLineWidth);
      write(boeing::LabelLines + boeing::LabelLineWidth * i, boeing::LabelLineWidth);
    }
    for (int k = 0; k < RowCount; ++k)
      write(boeing::CentreLines + boeing::CentreLineWidth * k, boeing::CentreLineWidth);
    write(boeing::Row1Highlight.offset, 1);
    read(boeing::TypedChar);
    for (int f = 0; f < boeing::FunctionKeyCount; ++f) read(boeing::FunctionKeyFlags + f);
    for (int i = 0; i < LineCount; ++i) read(boeing::LineSelectFlags + i);
  } else {
    write(Scratchpad.offset, Scratchpad.width);
    for (int i = 0; i < LineCount; ++i) {
      write(airbus::DataLines + airbus::DataLineWidth * i, airbus::DataLineWidth);
      write(airbus::LabelLines + airbus::LabelLineWidth * i, airbus::LabelLineWidth);
      write(airbus::DataColours + i, 1);
      write(airbus::LabelColours + i, 1);
    }
    write(airbus::MoreBelow.offset, 1);
    write(airbus::MoreAbove.offset, 1);
    read(airbus::TypedChar);
    for (uint16_t flag : {airbus::InitFlag, airbus::DirFlag, airbus::McduMenuFlag, airbus::FplnFlag, airbus::RadNavFlag,
                          airbus::DataFlag, airbus::AirportFlag, airbus::UpArrowFlag, airbus::DownArrowFlag})
      read(flag);
    for (int i = 0; i < LineCount; ++i) read(airbus::LineSelectFlags + i);
  }
  return r;
}

}  // namespace exchange::testing
