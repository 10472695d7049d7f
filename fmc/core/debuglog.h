// The FMC's one printf-style debug routine, to the platform's debug output.
#pragma once

namespace fmc {

__attribute__((format(printf, 1, 2))) void DebugLog(const char* format, ...);
// The gauge turns it off at load; on by default for tests and tools.
void SetDebugLogEnabled(bool enabled);
bool IsDebugLogEnabled();
// Put in front of every message as "tag>message" when not empty; the gauge
// module leaves it empty.
void SetDebugLogTag(const char* tag);

}  // namespace fmc
