// The screen an FMC shows, as plain texts for whole-screen comparisons.
#pragma once

#include <string>
#include <vector>

#include "fmc/core/fmc.h"

namespace fmc::testing {

struct Screen {
  std::string title;
  std::vector<std::string> labels;  // 0..5 left rows 1..6, 6..11 right rows 1..6
  std::vector<std::string> data;
};

inline Screen ScreenOf(FMC& fmc) {
  Screen screen;
  screen.title = fmc.GetTitle();
  for (uint32_t i = 0; i < fmc.lineCount; ++i) {
    screen.labels.emplace_back(fmc.GetLabelLine(i));
    screen.data.emplace_back(fmc.GetDataLine(i));
  }
  return screen;
}

using Lines = std::vector<std::string>;

}  // namespace fmc::testing
