// The module's debug log: printf-style lines to the platform's debug output.
// The switch starts on; the gauge load turns it off, so a running module
// stays silent unless someone turns it back on.
#pragma once

namespace fmc {

void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetDebugLogEnabled(bool enabled);
bool IsDebugLogEnabled();
// Put in front of every message as "tag>message" when not empty.
void SetDebugLogTag(const char* tag);

}  // namespace fmc
