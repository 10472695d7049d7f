// A function the simulator process exports to the modules it loads
// (platform/gauges/hostexports.h); null in any other process.
#pragma once

#include <dlfcn.h>

namespace winapi {

template <typename Function>
Function HostFunction(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

}  // namespace winapi
