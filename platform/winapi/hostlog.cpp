/*
 * Passes the line to the log function the host process exports, and drops it when there is none.
 */
#include "platform/winapi/hostlog.h"

#include "platform/gauges/hostexports.h"
#include "platform/winapi/hostfunction.h"

namespace winapi {

void WriteHostLogLine(const std::string& line) {
  if (auto write = HostFunction<KestraneHostLogLineFn>(KESTRANE_HOST_LOG_LINE)) write(line.c_str());
}

}  // namespace winapi
