// A BoeingFMC against the simulator's GPS service (SimFixture); screens come
// out as text.
#pragma once

#include <memory>
#include <string>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/tests/support/simfixture.h"

namespace fmc::testing {

class BoeingFixture : public SimFixture {
 protected:
  BoeingFixture() : fmc(std::make_unique<BoeingFMC>()) {}
  ~BoeingFixture() override { fmc.reset(); }
  FMC& Unit() override { return *fmc; }

  std::string Screen();
  std::string BottomLine();

  std::unique_ptr<BoeingFMC> fmc;
};

}  // namespace fmc::testing
