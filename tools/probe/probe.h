// kestrane-probe: the offset service's terminal client for people and
// scripts. RunProbe is the whole program but main's glue, so tests drive it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace probe {

enum ExitCode { Done = 0, Failed = 1, Usage = 2 };

int RunProbe(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

const char* UsageText();

}  // namespace probe
