// An AirbusFMC against the simulator's GPS service (SimFixture); screens
// and their colours come out as text.
#pragma once

#include <memory>
#include <string>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/tests/support/airbusscreen.h"
#include "fmc/tests/support/simfixture.h"

namespace fmc::testing {

class AirbusFixture : public SimFixture {
 protected:
  AirbusFixture() : fmc(std::make_unique<AirbusFMC>()) {}
  ~AirbusFixture() override { fmc.reset(); }
  FMC& Unit() override { return *fmc; }

  std::string Screen() { return AirbusScreenText(*fmc); }
  std::string Colours() { return AirbusColourText(*fmc); }
  std::string BottomLine() { return AirbusBottomLine(*fmc); }
  // A key of the MCDU face, then the tick that draws its effect.
  void Open(int32_t page) {
    fmc->currentPage = page;
    Tick();
  }

  std::unique_ptr<AirbusFMC> fmc;
};

}  // namespace fmc::testing
