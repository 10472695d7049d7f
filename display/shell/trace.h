// The displays' debug trace: printf-style lines to the platform's debug
// output, behind one switch that the program turns off at start.
#pragma once

namespace display {

void SetTraceOn(bool on);
bool IsTraceOn();
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace display
