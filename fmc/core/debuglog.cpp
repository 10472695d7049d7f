#include "fmc/core/debuglog.h"

#include <cstdarg>
#include <cstdio>

#include "fmc/core/fixedtext.h"
#include "platform/winapi/debugoutput.h"

namespace fmc {

namespace {
bool enabled = true;
char tag[32] = "";
}  // namespace

void DebugLog(const char* format, ...) {
  if (!enabled || format == nullptr) return;
  char message[1024];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  if (IsEmpty(tag)) {
    winapi::OutputDebugStringA(message);
    return;
  }
  char line[sizeof message + sizeof tag + 1];
  snprintf(line, sizeof line, "%s>%s", tag, message);
  winapi::OutputDebugStringA(line);
}

void SetDebugLogEnabled(bool on) { enabled = on; }

bool IsDebugLogEnabled() { return enabled; }

void SetDebugLogTag(const char* text) { SetText(tag, text); }

}  // namespace fmc
