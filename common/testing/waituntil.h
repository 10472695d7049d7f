// Asks again until a condition holds, for what another thread or program
// brings about on its own clock: true once `done` holds, false when it still
// does not after `timeout` (asked a last time then).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace common::testing {

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(interval);
  }
  return done();
}

}  // namespace common::testing
