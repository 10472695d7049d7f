#pragma once

namespace winapi {

// As a debugger would show it: to standard error, only while
// KESTRANE_DEBUG_OUTPUT is set in the environment.
void OutputDebugStringA(const char* text);

}  // namespace winapi
