// A line in the simulator's own log, for what a gauge did that the pilot may
// look for outside the simulator (a file it wrote). Nothing in a process
// that keeps no such log.
#pragma once

#include <string>

namespace winapi {

void WriteHostLogLine(const std::string& line);

}  // namespace winapi
