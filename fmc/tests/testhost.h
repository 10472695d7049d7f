// A host function table for FMC tests that need no simulator: named
// variables only. Attached for the fixture's lifetime.
#pragma once

#include <map>
#include <string>

#include "platform/gauges/gauges.h"

namespace fmc::testing {

class TestHost {
 public:
  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // The variable's value; 0 when never written, as the simulator gives it.
  double NamedVar(const std::string& name) const;
  HostFunctions functions{};
};

}  // namespace fmc::testing
