/*
 * Formats each message into a 512-byte line, ends it with a newline and hands it to the platform's
 * debug output, with a "tag>" prefix when a tag is set. The enabled flag and the tag are
 * file-scope state that every later call reads.
 */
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
  if (!enabled) return;
  char line[512];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length < 0) return;
  // A longer message is cut to 510 characters so that the newline and the terminator still fit.
  if (length > static_cast<int>(sizeof line) - 2) length = static_cast<int>(sizeof line) - 2;
  // One message per line, as a debugger's output window shows them.
  line[length] = '\n';
  line[length + 1] = '\0';
  if (tag[0] == '\0') {
    winapi::OutputDebugStringA(line);
    return;
  }
  char tagged[sizeof tag + sizeof line + 1];
  std::snprintf(tagged, sizeof tagged, "%s>%s", tag, line);
  winapi::OutputDebugStringA(tagged);
}

void SetDebugLogEnabled(bool on) { enabled = on; }

bool IsDebugLogEnabled() { return enabled; }

void SetDebugLogTag(const char* text) { CopyText(tag, text != nullptr ? text : ""); }

}  // namespace fmc
