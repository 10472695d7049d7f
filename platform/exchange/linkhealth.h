// How a client's link is doing, for a status line and a face's marker.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace exchange {

struct LinkHealth {
  std::chrono::milliseconds roundTrip{0};  // of the last exchange that succeeded
  std::chrono::milliseconds age{0};        // since it ended
  bool everExchanged = false;
};

// Slower than this a round trip holds up the unit noticeably; older than
// this the screen shown is stale.
constexpr std::chrono::milliseconds SlowRoundTrip{200};
constexpr std::chrono::milliseconds StaleAge{1000};

// The face's small marker: "KEYS FULL" while presses are refused, else
// "LINK SLOW 350 MS" or "LINK STALE 3 S" while the link is open but not
// well; empty when all is well.
std::string MarkerText(bool linkOpen, const LinkHealth& health, bool keysFull);
// One line for the status dialog: round trip, age, keys waiting.
std::string LinkStatusText(bool linkOpen, const LinkHealth& health, size_t keysPending);

}  // namespace exchange
