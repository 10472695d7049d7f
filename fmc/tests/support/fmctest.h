// A test fixture of one unit on the FMC harness, with its keys, ticks and
// screen:
//
//   class RtePageTest : public FmcTest<BoeingFMC> {};   // one unit, a plan built from idents
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fmc/tests/support/fmcharness.h"
#include "fmc/tests/support/screentext.h"

namespace fmc::testing {

// A test fixture of one unit of a kind on the harness (by default the
// TestPlan GPS), with its keys, ticks and screen.
template <typename Unit>
class FmcTest : public ::testing::Test, public FmcHarness {
 protected:
  explicit FmcTest(const HarnessSetup& setup = TestPlanGps()) : FmcHarness(setup), fmc(std::make_unique<Unit>()) {}
  ~FmcTest() override { fmc.reset(); }

  void Tick() { Frame(*fmc); }
  void Tick(double seconds) { Frame(*fmc, seconds); }
  // Enough ticks for a flight plan refresh and any airport lookup to end.
  void Settle() { Frames(*fmc, 30); }
  void Type(const std::string& text) { FmcHarness::Type(*fmc, text); }
  void Press(const std::string& key) { FmcHarness::Press(*fmc, key); }
  // A page key, then the tick that draws its effect.
  void Open(int32_t page) {
    fmc->currentPage = page;
    Tick();
  }

  std::string Screen() { return ScreenText(ScreenOf(*fmc)); }
  std::string Colours() { return ColourText(ScreenOf(*fmc)); }
  std::string BottomLine() { return ScreenOf(*fmc).bottomLine; }

  std::unique_ptr<Unit> fmc;
};

}  // namespace fmc::testing
