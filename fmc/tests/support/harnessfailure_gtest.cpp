/*
 * Turns a harness setup failure into a non-fatal gtest failure.
 */
#include <gtest/gtest.h>

#include "fmc/tests/support/harnessfailure.h"

namespace fmc::testing {

void ReportHarnessFailure(const std::string& message) { ADD_FAILURE() << message; }

}  // namespace fmc::testing
