/*
 * Reports a harness setup failure on stderr, then aborts the program.
 */
#include <cstdio>
#include <cstdlib>

#include "fmc/tests/support/harnessfailure.h"

namespace fmc::testing {

void ReportHarnessFailure(const std::string& message) {
  std::fprintf(stderr, "FMC harness: %s\n", message.c_str());
  std::abort();
}

}  // namespace fmc::testing
