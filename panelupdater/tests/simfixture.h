// What the panel updater's tests write into a simulator folder
// (common::testing::SimRoot): fltsim sections as the aircraft library has them.
#pragma once

#include <string>

#include "common/testing/testfiles.h"

namespace panelupdater::testing {

using common::testing::ReadFileBytes;
using common::testing::SourcePath;

// A fltsim section with the three ui keys; extra lines go after them.
inline std::string FltSim(int n, const std::string& manufacturer, const std::string& model,
                          const std::string& variation, const std::string& extra = {}) {
  return "[fltsim." + std::to_string(n) + "]\r\ntitle=" + manufacturer + " " + model + " " + variation +
         "\r\nui_manufacturer=" + manufacturer + "\r\nui_type=" + model + "\r\nui_variation=" + variation + "\r\n" +
         extra + "\r\n";
}

}  // namespace panelupdater::testing
