#include "platform/winapi/debugoutput.h"

#include <unistd.h>
#include <cstdlib>
#include <string>

namespace winapi {

void OutputDebugStringA(const char* text) {
  if (text == nullptr || std::getenv("KESTRANE_DEBUG_OUTPUT") == nullptr) return;
  // One write per message, so lines of different threads do not interleave.
  std::string line = text;
  if (line.empty() || line.back() != '\n') line.push_back('\n');
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}

}  // namespace winapi
