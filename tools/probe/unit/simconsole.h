// The simulator's console reached from the unit: a command line goes into
// the pipe the simulator reads as its standard input, and its answer is what
// the simulator's log gains after that.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace probe {

class SimConsole {
 public:
  SimConsole(std::string inputPath, std::string logPath)
      : inputPath_(std::move(inputPath)), logPath_(std::move(logPath)) {}

  bool Available() const { return !inputPath_.empty(); }
  // Sends one line; false with the reason when the simulator cannot get it.
  bool Send(const std::string& line, std::string* error);
  // The last `count` lines the log gained since the last Send; reads what
  // arrived since the call before.
  std::vector<std::string> Answer(size_t count);

 private:
  std::string inputPath_;
  std::string logPath_;
  off_t answerStart_ = 0;
  std::string answer_;
};

}  // namespace probe
