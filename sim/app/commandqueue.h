// Console lines handed from the reader thread to the frame loop.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class CommandQueue {
 public:
  void Push(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  // Everything queued so far, oldest first.
  std::vector<std::string> TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
    lines_.clear();
    return taken;
  }

 private:
  std::mutex mutex_;
  std::deque<std::string> lines_;
};

}  // namespace sim
