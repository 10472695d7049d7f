// Polls a bridge piece until a condition holds or two seconds pass, as the
// frame loop would call it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace flightgear::testing {

inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace flightgear::testing
