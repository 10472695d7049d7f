// A display-side copy of the screen a gauge publishes, in either layout, and
// the reads that fill it. Qt-free so the probe and the display programs
// share it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/unitside.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/sideshift.h"
#include "platform/exchange/unitdescription.h"
#include "platform/fsuipc/fsuipc.h"

namespace exchange {

// The layout a GaugeId value announces; none for any other value.
std::optional<Layout> LayoutOfGaugeId(uint32_t gaugeId);
uint32_t GaugeIdOf(Layout layout);
const char* LayoutName(Layout layout);  // "Boeing", "Airbus"

// What a reader is connected to, decided from GaugeId and GaugeStatus.
enum class GaugeState {
  NoGauge,         // GaugeId is neither identifier
  WrongLayout,     // the other layout's gauge is loaded
  NotOperational,  // our gauge, status not 1
  Operational,
};

struct GaugeStatusCopy {
  uint32_t gaugeId = 0;
  uint8_t status = 0;
};

// `wanted` empty: whichever layout is loaded is the reader's own.
GaugeState StateOf(const GaugeStatusCopy& copy, std::optional<Layout> wanted);

// Each text is exactly its field's bytes; a field holding no zero is full.
struct PublishedScreen {
  char scratchpad[30] = {};
  char title[20] = {};
  char pageNumber[10] = {};
  char dataLines[LineCount][20] = {};
  char labelLines[LineCount][32] = {};
  char centreLines[RowCount][20] = {};  // Boeing
  uint8_t row1HighlightByte = 0;        // Boeing
  uint8_t dataColours[LineCount] = {};  // Airbus
  uint8_t labelColours[LineCount] = {};
  uint8_t moreBelowByte = 0;
  uint8_t moreAboveByte = 0;

  // Derived by FinishScreenRead.
  bool row1Highlight = false;
  bool moreBelow = false;
  bool moreAbove = false;
};

struct FieldRead {
  uint16_t offset;
  uint16_t size;
  void* destination;
};

// The reads of one poll, in the order the displays make them.
struct ReadList {
  std::array<FieldRead, 64> items;
  size_t count = 0;
};

ReadList StatusReadList(GaugeStatusCopy& copy);
ReadList ScreenReadList(Layout layout, PublishedScreen& screen);
// The same reads at the side's block.
ReadList OnSide(common::UnitSide side, const ReadList& list);

// Queues every read of the list on the process's link; false (with the
// link's result) at the first refusal.
bool QueueReads(const ReadList& list, fsuipc::Result* result);

// After a successful exchange: the flags from their bytes, and colour codes
// the displays do not know (5 and up) as green.
void FinishScreenRead(Layout layout, PublishedScreen& screen);

// A field's text: up to its first zero, or all of it.
std::string_view FieldText(const char* field, size_t width);
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// "green", "white", "cyan", "amber", "other".
const char* ColourName(uint8_t code);

}  // namespace exchange
