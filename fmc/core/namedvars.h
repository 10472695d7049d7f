// Named gauge variables, shared with the other gauges of the simulator. The
// id is looked up anew before every access, as other gauges may register the
// name at any time.
#pragma once

namespace fmc {

// False when there is no host or it lacks the named-variable functions.
bool WriteNamedVar(const char* name, double value);
// 0.0 when the variable cannot be read.
double ReadNamedVar(const char* name);

}  // namespace fmc
