/*
 * Checks that OutputDebugStringA writes nothing while KESTRANE_DEBUG_OUTPUT is unset. Once it is
 * set, each message goes to stderr ending in exactly one newline, and a null message writes
 * nothing.
 */
#include "platform/winapi/debugoutput.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace winapi {
namespace {

TEST(DebugOutput, WritesLinesOnlyWhileSwitchedOn) {
  ::unsetenv("KESTRANE_DEBUG_OUTPUT");
  ::testing::internal::CaptureStderr();
  OutputDebugStringA("hidden");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ::setenv("KESTRANE_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
  OutputDebugStringA("Exporting FPLN to /tmp/x.pln");
  OutputDebugStringA("already a line\n");
  OutputDebugStringA(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Exporting FPLN to /tmp/x.pln\nalready a line\n");
  ::unsetenv("KESTRANE_DEBUG_OUTPUT");
}

}  // namespace
}  // namespace winapi
