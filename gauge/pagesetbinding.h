// Each layout's page set behind its unit description
// (platform/exchange/unitdescription.h): what the FMC gives for each
// published field and what it does for each key, the keys bound by the
// names the description gives them.
#pragma once

#include <cstdint>
#include <cstdio>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fmc.h"
#include "gauge/layoutstate.h"
#include "platform/exchange/unitdescription.h"

namespace gauge {

using KeyCall = void (*)(fmc::FMC& fmc);

// A key where the description puts it: its flag set to 1, or the typed
// character set to the key's own byte.
struct BoundKey {
  uint16_t offset = 0;
  uint8_t value = 0;
  KeyCall call = nullptr;
};

struct PageSetBinding {
  const exchange::UnitDescription* unit = nullptr;
  // In the order a step hands them over when several come at once.
  BoundKey functionKeys[exchange::MaxKeyBytes] = {};
  uint32_t functionKeyCount = 0;
  BoundKey typedKeys[4] = {};  // CLR, DEL
  uint32_t typedKeyCount = 0;
  // A control character typed is taken and does nothing.
  bool ignoresControlCharacters = false;
  const char* deleteModeLine = "";  // the bottom line in delete mode
  // Every key of the description has its call, and every call its key.
  bool complete = true;
};

const PageSetBinding& BindingOf(exchange::Layout layout);

// What `fmc`, the layout's own page set, shows in field `i` of a row. A
// field's content implies its layout, so the casts meet the page set the
// content belongs to. Inline: the publish calls them for every field.
inline const char* PublishedText(const PageSetBinding& binding, fmc::FMC& fmc, LayoutState& state,
                                 exchange::Content content, uint32_t i) {
  switch (content) {
    case exchange::Content::Scratchpad: {
      const char* bottomLine = fmc.GetMessageLine();
      if (bottomLine[0] != '\0') return bottomLine;
      return fmc.IsDeleteMode() ? binding.deleteModeLine : fmc.GetScratchpad();
    }
    case exchange::Content::Title: return fmc.GetTitle();
    case exchange::Content::PageNumber: {
      const auto& boeing = static_cast<const fmc::BoeingFMC&>(fmc);
      std::snprintf(state.textBuffer, sizeof state.textBuffer, "%u/%u", boeing.pageIndex + 1, boeing.pageCount);
      return state.textBuffer;
    }
    case exchange::Content::DataLine: return fmc.GetDataLine(i);
    case exchange::Content::LabelLine: return fmc.GetLabelLine(i);
    case exchange::Content::CentreLine: return static_cast<const fmc::BoeingFMC&>(fmc).GetCentreLine(i);
    default: return "";
  }
}

inline uint8_t PublishedByte(fmc::FMC& fmc, exchange::Content content, uint32_t i) {
  switch (content) {
    case exchange::Content::DataColour: return exchange::ColourCodeOf(fmc.GetDataLineColour(i));
    case exchange::Content::LabelColour: return exchange::ColourCodeOf(fmc.GetLabelLineColour(i));
    case exchange::Content::Row1Highlight: return fmc.IsFirstLineHighlighted() ? 1 : 0;
    case exchange::Content::MoreBelow: return static_cast<fmc::AirbusFMC&>(fmc).HasMoreBelow() ? 1 : 0;
    case exchange::Content::MoreAbove: return static_cast<fmc::AirbusFMC&>(fmc).HasMoreAbove() ? 1 : 0;
    default: return 0;
  }
}

}  // namespace gauge
