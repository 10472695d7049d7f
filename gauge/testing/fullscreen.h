// Page sets whose page fills every field to its longest: the largest publish
// the gauge makes, for its tests and benchmarks.
#pragma once

#include <cstdint>
#include <type_traits>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"

namespace gauge::testing {

template <typename PageSet>
class FullScreen : public PageSet {
 public:
  void DrawPage() override {
    const char* longText = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    fmc::CopyText(this->title, longText);
    fmc::CopyText(this->messageLine, longText);
    for (uint32_t i = 0; i < 12; ++i) {
      fmc::CopyText(this->dataLines[i].text, longText);
      fmc::CopyText(this->labelLines[i].text, longText);
      this->dataLines[i].colour = fmc::Amber;
      this->labelLines[i].colour = fmc::Cyan;
    }
    if constexpr (std::is_same_v<PageSet, fmc::BoeingFMC>) {
      for (fmc::ScreenLine& line : this->centreLines) fmc::CopyText(line.text, longText);
      this->pageIndex = 1233;
      this->pageCount = 4294967295u;
    }
  }
};

}  // namespace gauge::testing
