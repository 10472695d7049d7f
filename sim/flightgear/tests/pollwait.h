// Polls a bridge piece until a condition holds or two seconds pass, as the
// frame loop would call it.
#pragma once

#include <chrono>
#include <functional>

#include "common/testing/waituntil.h"

namespace flightgear::testing {

inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
  return common::testing::WaitUntil(
      [&] {
        poll();
        return done();
      },
      limit, std::chrono::milliseconds(2));
}

}  // namespace flightgear::testing
