/*
 * Tests the polling helper: it keeps asking until the condition holds, and it asks once more when
 * the timeout expires.
 */
#include "common/testing/waituntil.h"

#include <gtest/gtest.h>

namespace {

using common::testing::WaitUntil;
using std::chrono::milliseconds;

TEST(WaitUntil, AsksAgainUntilTheConditionHolds) {
  int asked = 0;
  EXPECT_TRUE(WaitUntil([&] { return ++asked == 3; }, milliseconds(10000), milliseconds(1)));
  EXPECT_EQ(asked, 3);
}

TEST(WaitUntil, GivesUpAfterTheTimeoutHavingAskedALastTime) {
  int asked = 0;
  // Even with a zero timeout the condition is asked exactly once before the helper gives up.
  EXPECT_FALSE(WaitUntil([&] { return ++asked < 0; }, milliseconds(0)));
  EXPECT_EQ(asked, 1);
  // What holds only at the last asking still counts.
  EXPECT_TRUE(WaitUntil([] { return true; }, milliseconds(0)));
}

}  // namespace
