#include "tools/probe/unit/simconsole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/filedescriptor.h"

namespace probe {

namespace {
// An answer longer than this shows its end only.
constexpr size_t MaxAnswerBytes = 64 * 1024;
}  // namespace

bool SimConsole::Send(const std::string& line, std::string* error) {
  struct stat log {};
  answerStart_ = stat(logPath_.c_str(), &log) == 0 ? log.st_size : 0;
  answer_.clear();
  // Non-blocking: with nobody reading the pipe the open fails at once
  // instead of holding up the unit.
  const common::FileDescriptor input(open(inputPath_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!input.Valid()) {
    *error = errno == ENXIO ? "the simulator does not read its console" : inputPath_ + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = line + "\n";
  const bool written = write(input.Get(), text.data(), text.size()) == ssize_t(text.size());
  if (!written) *error = inputPath_ + ": " + std::strerror(errno);
  return written;
}

std::vector<std::string> SimConsole::Answer(size_t count) {
  const common::FileDescriptor log(open(logPath_.c_str(), O_RDONLY | O_CLOEXEC));
  if (log.Valid()) {
    char buffer[4096];
    ssize_t n;
    while ((n = pread(log.Get(), buffer, sizeof buffer, answerStart_ + off_t(answer_.size()))) > 0) {
      answer_.append(buffer, size_t(n));
      if (answer_.size() > MaxAnswerBytes) {
        const size_t drop = answer_.size() - MaxAnswerBytes / 2;
        answerStart_ += off_t(drop);
        answer_.erase(0, drop);
      }
    }
  }
  // Whole lines only; the one being written shows once it ends.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = answer_.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(answer_.substr(start, end - start));
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - long(count));
  return lines;
}

}  // namespace probe
