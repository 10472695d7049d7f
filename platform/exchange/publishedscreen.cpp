/*
 * Builds the lists of offset reads that fill a display-side copy of a gauge's published screen,
 * and reads meaning out of what they bring back. StateOf classifies the gauge from its identifier
 * and status byte. StatusReadList and ScreenReadList produce offset, size and destination triples
 * that point straight into the caller's copies; OnSide moves them to a cockpit side, and
 * QueueReads hands them to the link. After the exchange, FinishScreenRead turns raw bytes into
 * flags and colour codes, and FieldText and ColourName render fields. A compile-time check matches
 * each unit's field rows against the copy's members.
 */
#include "platform/exchange/publishedscreen.h"

#include <cstring>

namespace exchange {

// Checks the two known unit descriptions in turn; any identifier matching neither gives none.
std::optional<Layout> LayoutOfGaugeId(uint32_t gaugeId) {
  for (const UnitDescription* unit : {&BoeingUnit, &AirbusUnit}) {
    if (unit->gaugeId == gaugeId) return unit->layout;
  }
  return std::nullopt;
}

uint32_t GaugeIdOf(Layout layout) { return UnitOf(layout).gaugeId; }

const char* LayoutName(Layout layout) { return UnitOf(layout).name; }

// An unknown identifier is NoGauge before any layout comparison; only a known, wanted layout
// reaches the status test, where exactly 1 is Operational and any other byte, such as 0 or 2, is
// NotOperational.
GaugeState StateOf(const GaugeStatusCopy& copy, std::optional<Layout> wanted) {
  auto loaded = LayoutOfGaugeId(copy.gaugeId);
  if (!loaded) return GaugeState::NoGauge;
  if (wanted && *wanted != *loaded) return GaugeState::WrongLayout;
  return copy.status == 1 ? GaugeState::Operational : GaugeState::NotOperational;
}

namespace {

// Appends at count and advances it; a list has room for 64 reads.
void Add(ReadList& list, uint16_t offset, uint16_t size, void* destination) {
  list.items[list.count++] = {offset, size, destination};
}

// Where a field's copies go: `count` of `size` bytes each, side by side.
struct Slot {
  void* first;
  uint16_t size;
  int count;
};

// Repeated fields give one element's size and LineCount or RowCount copies, colour arrays one byte
// per line, single fields one copy of their whole size. It is constexpr so the fit check below can
// run at compile time.
constexpr Slot SlotOf(PublishedScreen& s, Content content) {
  switch (content) {
    case Content::Scratchpad: return {s.scratchpad, sizeof s.scratchpad, 1};
    case Content::Title: return {s.title, sizeof s.title, 1};
    case Content::PageNumber: return {s.pageNumber, sizeof s.pageNumber, 1};
    case Content::DataLine: return {s.dataLines, sizeof s.dataLines[0], LineCount};
    case Content::LabelLine: return {s.labelLines, sizeof s.labelLines[0], LineCount};
    case Content::DataColour: return {s.dataColours, 1, LineCount};
    case Content::LabelColour: return {s.labelColours, 1, LineCount};
    case Content::CentreLine: return {s.centreLines, sizeof s.centreLines[0], RowCount};
    case Content::Row1Highlight: return {&s.row1HighlightByte, 1, 1};
    case Content::MoreBelow: return {&s.moreBelowByte, 1, 1};
    case Content::MoreAbove: return {&s.moreAboveByte, 1, 1};
  }
  // Size 0 matches no real row width, so an unlisted content fails the fit check.
  return {nullptr, 0, 0};
}

// Every row's fields fit the copy's, one for one.
constexpr bool FitsTheScreenCopy(const UnitDescription& unit) {
  // Only supplies addresses and sizeof values; nothing is written to it.
  PublishedScreen s;
  for (const FieldRow& row : unit.fields) {
    const Slot slot = SlotOf(s, row.content);
    if (row.width != slot.size || row.count != slot.count) return false;
  }
  return true;
}
// A description that disagrees with PublishedScreen stops the build, so Destination never indexes
// past a member's copies.
static_assert(FitsTheScreenCopy(BoeingUnit) && FitsTheScreenCopy(AirbusUnit));

void* Destination(PublishedScreen& s, Content content, int i) {
  const Slot slot = SlotOf(s, content);
  return static_cast<char*>(slot.first) + size_t(slot.size) * size_t(i);
}

}  // namespace

ReadList OnSide(common::UnitSide side, const ReadList& list) {
  ReadList shifted = list;
  // Only offsets move; sizes and destinations stay, so side R's reads fill the same copy.
  for (size_t i = 0; i < shifted.count; ++i) shifted.items[i].offset = OnSide(side, shifted.items[i].offset);
  return shifted;
}

ReadList StatusReadList(GaugeStatusCopy& copy) {
  ReadList list;
  Add(list, GaugeId.offset, GaugeId.width, &copy.gaugeId);
  Add(list, GaugeStatus.offset, GaugeStatus.width, &copy.status);
  return list;
}

// One read per field copy, in the description's order, each writing into s directly, so s must
// outlive the exchange that processes the list.
ReadList ScreenReadList(Layout layout, PublishedScreen& s) {
  ReadList list;
  ForEachField(UnitOf(layout).fields, [&](const FieldRow& row, int i) {
    Add(list, row.OffsetOf(i), row.width, Destination(s, row.content, i));
  });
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
  // Only the highlight byte is Boeing's; the Airbus flags and colours are left as read.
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
  // A field with no zero byte is full width: a 20-byte title of 20 letters gives 20 characters,
  // while "AB" followed by zeros gives 2.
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
