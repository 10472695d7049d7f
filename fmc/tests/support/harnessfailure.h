// How the FMC harness says a setup step failed. The program picks the way by
// what it links: a gtest failure in tests (kestrane_fmc_harness), a message
// and an abort in benchmarks (kestrane_fmc_harness_standalone), where a
// figure measured on a broken setup would be worse than none.
#pragma once

#include <string>

namespace fmc::testing {

void ReportHarnessFailure(const std::string& message);

}  // namespace fmc::testing
