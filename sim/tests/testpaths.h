// Paths of the simulator's test data and of the bundled navigation data; a
// temporary folder and the source tree come from common/testing.
#pragma once

#include <filesystem>
#include <string>

#include "common/testing/testfiles.h"

namespace sim::testing {

inline std::filesystem::path TestData(const std::string& name) {
  return common::testing::SourcePath("sim/tests/testdata") / name;
}

inline std::filesystem::path BundledNavData() { return common::testing::SourcePath("share/simroot/NavData"); }

}  // namespace sim::testing
