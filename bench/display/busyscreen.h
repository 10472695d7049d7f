// A full screen of either layout in an offset space: every text at its
// field's full width, as the busiest page would publish it, with the gauge
// operational.
#pragma once

#include <string>

#include "platform/exchange/exchangeblock.h"
#include "sim/offsets/offsetspace.h"

namespace bench {

inline void FillBusyBoeingScreen(offsets::OffsetSpace& space) {
  namespace b = exchange::boeing;
  // Copies exactly text.size() bytes with no terminator added, so a field gets a NUL only when the
  // string itself holds one, as the page number's "1/3" plus '\0' (four bytes) does.
  auto write = [&](uint32_t offset, const std::string& text) {
    space.Write(offset, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  };
  const uint32_t id = exchange::BoeingGaugeId;
  // The identifier's four bytes go lowest first, then a fifth byte of 1: an identifier of
  // 0x11223344 is written as 44 33 22 11 01.
  write(exchange::GaugeId.offset, std::string{char(id), char(id >> 8), char(id >> 16), char(id >> 24), 1});
  write(exchange::Title.offset, "ACT RTE 1 LEGS      ");
  write(b::PageNumber.offset, std::string("1/3") + '\0');
  write(exchange::Scratchpad.offset, "KSEA/KPDX DIRECT TO OLM 270/15");
  for (int i = 0; i < exchange::LineCount; ++i) {
    write(b::DataLines + b::DataLineWidth * i, i < 6 ? "SEA/KSEA 16L 1234567" : "250/10000 1234567890");
    // The "\xB0" escape stands apart as its own literal so it stays a single byte, whatever
    // follows it.
    write(b::LabelLines + b::LabelLineWidth * i,
          "  123"
          "\xB0"
          "  12 NM  THEN DIRECT TO  ");
  }
  for (int k = 0; k < exchange::RowCount; ++k) write(b::CentreLines + b::CentreLineWidth * k, "------CENTRE LINE---");
}

// Every line in another colour, an entry box marker and both scroll arrows.
inline void FillBusyAirbusScreen(offsets::OffsetSpace& space) {
  namespace a = exchange::airbus;
  auto write = [&](uint32_t offset, const std::string& text) {
    space.Write(offset, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  };
  const uint32_t id = exchange::AirbusGaugeId;
  write(exchange::GaugeId.offset, std::string{char(id), char(id >> 8), char(id >> 16), char(id >> 24), 1});
  write(exchange::Title.offset, "F-PLN  FROM KSEA    ");
  write(exchange::Scratchpad.offset, "KSEA/KPDX DIRECT TO OLM 270/15");
  for (int i = 0; i < exchange::LineCount; ++i) {
    write(a::DataLines + a::DataLineWidth * i, i == 7  ? std::string("OOOO/OOOO") + '\0'
                                               : i < 6 ? "SEA/KSEA 16L 1234567"
                                                       : "250/10000 1234567890");
    write(a::LabelLines + a::LabelLineWidth * i,
          "  123"
          "\xB0"
          "  12 NM  THEN DIRECT TO  ");
    write(a::DataColours + i, std::string(1, char(i % 5)));
    write(a::LabelColours + i, std::string(1, char((i + 2) % 5)));
  }
  // Writes two bytes, each 1, starting at MoreBelow's offset.
  write(a::MoreBelow.offset, "\x01\x01");
}

}  // namespace bench
