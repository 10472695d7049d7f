/*
 * A file-level flag, off until SetTraceOn turns it on, gates Trace. When it is on, each call
 * formats into 1024 bytes, cuts longer lines short, and sends the line to the debug output.
 */
#include "display/shell/trace.h"

#include <cstdarg>
#include <cstdio>

#include "platform/winapi/debugoutput.h"

namespace display {

namespace {
bool traceOn = false;
}

void SetTraceOn(bool on) { traceOn = on; }

bool IsTraceOn() { return traceOn; }

void Trace(const char* format, ...) {
  if (!traceOn) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  winapi::OutputDebugStringA(line);
}

}  // namespace display
