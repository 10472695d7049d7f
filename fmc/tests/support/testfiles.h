// The FMC tests' fixtures folder; temporary folders, a private home and
// whole-file reading come from common/testing.
#pragma once

#include <filesystem>
#include <string>

#include "common/testing/testfiles.h"

namespace fmc::testing {

using common::testing::PrivateHome;
using common::testing::ReadFileBytes;
using common::testing::TempFolder;

inline std::filesystem::path TestDataPath(const std::string& name) {
  return common::testing::SourcePath("fmc/tests/testdata") / name;
}

}  // namespace fmc::testing
