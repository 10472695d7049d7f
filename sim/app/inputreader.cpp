#include "sim/app/inputreader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace sim {

namespace {

// A line longer than this is not a command; it is cut rather than grown.
constexpr size_t MaxLineBytes = 4096;
// How long a read waits before looking at the stop flag again.
constexpr int PollMilliseconds = 100;

}  // namespace

InputReader::InputReader(int fd, CommandQueue& queue) : fd_(fd), queue_(queue), thread_([this] { Run(); }) {}

InputReader::~InputReader() {
  stop_ = true;
  thread_.join();
}

void InputReader::Run() {
  std::string line;
  char buffer[1024];
  while (!stop_) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, PollMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (ready < 0) return;
      continue;
    }
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        queue_.Push(std::move(line));
        line.clear();
      } else if (line.size() < MaxLineBytes) {
        line.push_back(buffer[i]);
      }
    }
  }
  if (!line.empty()) queue_.Push(std::move(line));
}

}  // namespace sim
