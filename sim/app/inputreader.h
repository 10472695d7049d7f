// Reads lines from a file descriptor (standard input) on a thread of its own
// and queues them. End of input only ends the reading.
#pragma once

#include <atomic>
#include <thread>

#include "sim/app/commandqueue.h"

namespace sim {

class InputReader {
 public:
  InputReader(int fd, CommandQueue& queue);
  ~InputReader();  // stops and joins
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

 private:
  void Run();

  int fd_;
  CommandQueue& queue_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim
