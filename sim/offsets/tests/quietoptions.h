#pragma once

#include <string>

#include "sim/offsets/offsetserver.h"

namespace offsets::testing {

// Options for an offset service in a test: loopback at any free port
// (several test programs may run at once), without its connection log.
inline ServerOptions QuietAnyPort() {
  ServerOptions options;
  options.port = 0;
  options.log = [](const std::string&) {};
  return options;
}

}  // namespace offsets::testing
