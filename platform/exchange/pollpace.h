// How often a unit polls the exchange block: at its set period while
// anything happens; after half a second (at the default period) of nothing,
// a few times a second, so a unit left alone costs next to nothing. At rest
// a change the simulator makes by itself still shows within a tenth of a
// second, and anything that happens brings the set rate back at once.
#pragma once

#include <algorithm>

namespace exchange {

class PollPace {
 public:
  static constexpr int QuietPollsBeforeRest = 25;
  static constexpr int RestPeriodMs = 100;

  // The period for the polls from now on, given the set period and whether
  // the last poll (or a key) saw anything happen.
  int Next(bool somethingHappened, int periodMs) {
    if (somethingHappened) {
      quietPolls_ = 0;
    } else if (quietPolls_ < QuietPollsBeforeRest) {
      ++quietPolls_;
    } else {
      return std::max(periodMs, RestPeriodMs);
    }
    return periodMs;
  }

 private:
  int quietPolls_ = 0;
};

}  // namespace exchange
