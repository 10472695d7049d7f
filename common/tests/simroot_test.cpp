// The simulator folder builder: a module given by its path (as benchmarks,
// which run outside the build tree, name theirs) lands in Gauges/.
#include "common/testing/simroot.h"

#include <gtest/gtest.h>

namespace common::testing {
namespace {

TEST(SimRoot, CopiesAModuleGivenByItsPathIntoGauges) {
  const TempFolder elsewhere;
  const std::string module = elsewhere.Write("built/Some.so", "module bytes");
  const SimRoot root;
  const std::filesystem::path copied = root.AddTestModule(module, "Renamed");
  EXPECT_EQ(copied, root.Path() / "Gauges" / "Renamed.so");
  EXPECT_EQ(ReadFileBytes(copied), "module bytes");
  // Again over the first copy.
  elsewhere.Write("built/Some.so", "rebuilt");
  root.AddTestModule(module, "Renamed");
  EXPECT_EQ(ReadFileBytes(copied), "rebuilt");
}

}  // namespace
}  // namespace common::testing
