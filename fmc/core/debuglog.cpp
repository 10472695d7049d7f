#include "fmc/core/debuglog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/winapi/debugoutput.h"

namespace fmc {
namespace {
bool enabled = true;
}

void DebugLog(const char* format, ...) {
  if (!enabled) return;
  char line[512];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length < 0) return;
  if (length > static_cast<int>(sizeof line) - 2) length = static_cast<int>(sizeof line) - 2;
  // One message per line, as a debugger's output window shows them.
  line[length] = '\n';
  line[length + 1] = '\0';
  winapi::OutputDebugStringA(line);
}

void SetDebugLogEnabled(bool on) { enabled = on; }

}  // namespace fmc
