// The exchange block: the offsets the gauge publishes its screen into and the
// displays leave key presses in. Both sides address fields by these offsets,
// never by a structure's memory layout.
#pragma once

#include <cstdint>

namespace exchange {

constexpr uint32_t BoeingGaugeId = 0xDEADBEEF;
constexpr uint32_t AirbusGaugeId = 0xCAFEBABE;

constexpr uint16_t BlockStart = 0x5000;
constexpr uint16_t BlockEnd = 0x533F;  // last byte, inclusive

struct Field {
  uint16_t offset;
  uint16_t width;
};

// Fields of both layouts.
constexpr Field GaugeId{0x5000, 4};
constexpr Field GaugeStatus{0x5004, 1};
constexpr Field Title{0x501C, 20};
constexpr Field Scratchpad{0x503A, 30};
// Each layout's key bytes run from here to its TypedChar.
constexpr uint16_t FirstKeyByte = 0x5005;

constexpr int LineCount = 12;  // 0..5 left rows 1..6, 6..11 right rows 1..6
constexpr int RowCount = 6;

namespace boeing {
// INIT REF, MENU, RTE, LEGS, DEP ARR, PROG, PREV PAGE, NEXT PAGE
constexpr uint16_t FunctionKeyFlags = 0x5005;
constexpr int FunctionKeyCount = 8;
constexpr uint16_t InitRefFlag = 0x5005;
constexpr uint16_t MenuFlag = 0x5006;
constexpr uint16_t RteFlag = 0x5007;
constexpr uint16_t LegsFlag = 0x5008;
constexpr uint16_t DepArrFlag = 0x5009;
constexpr uint16_t ProgFlag = 0x500A;
constexpr uint16_t PrevPageFlag = 0x500B;
constexpr uint16_t NextPageFlag = 0x500C;
constexpr uint16_t LineSelectFlags = 0x500D;  // + i
constexpr uint16_t TypedChar = 0x5019;
constexpr Field Row1Highlight{0x501A, 1};
constexpr Field PageNumber{0x5030, 10};
constexpr uint16_t CentreLines = 0x5058;  // + 20 k, k = 0..5
constexpr uint16_t CentreLineWidth = 20;
constexpr uint16_t DataLines = 0x50D0;  // + 20 i
constexpr uint16_t DataLineWidth = 20;
constexpr uint16_t LabelLines = 0x51C0;  // + 32 i
constexpr uint16_t LabelLineWidth = 32;
constexpr char DeleteKey = '[';
constexpr char ClearKey = '\\';
}  // namespace boeing

namespace airbus {
constexpr uint16_t InitFlag = 0x5005;
constexpr uint16_t DirFlag = 0x5006;
constexpr uint16_t FplnFlag = 0x5007;
constexpr uint16_t RadNavFlag = 0x5008;
constexpr uint16_t DataFlag = 0x5009;
constexpr uint16_t McduMenuFlag = 0x500A;
constexpr uint16_t AirportFlag = 0x500B;
constexpr uint16_t UpArrowFlag = 0x500C;
constexpr uint16_t DownArrowFlag = 0x500D;
constexpr uint16_t LineSelectFlags = 0x500E;  // + i
constexpr uint16_t TypedChar = 0x501A;
constexpr uint16_t DataLines = 0x5058;  // + 20 i
constexpr uint16_t DataLineWidth = 20;
constexpr uint16_t LabelLines = 0x5148;  // + 32 i
constexpr uint16_t LabelLineWidth = 32;
constexpr uint16_t DataColours = 0x52C8;   // + i
constexpr uint16_t LabelColours = 0x52D4;  // + i
constexpr Field MoreBelow{0x52E0, 1};
constexpr Field MoreAbove{0x52E1, 1};
constexpr char ClearKey = '[';
}  // namespace airbus

// Colour codes carried by the Airbus layout for the FMC's 0x00BBGGRR colours.
enum ColourCode : uint8_t { Green = 0, White = 1, Cyan = 2, Amber = 3, Other = 4 };

constexpr ColourCode ColourCodeOf(uint32_t colour) {
  switch (colour) {
    case 0x00FF00: return Green;
    case 0xFFFFFF: return White;
    case 0xFFFF00: return Cyan;
    case 0x1496FF: return Amber;
    default: return Other;
  }
}

}  // namespace exchange
