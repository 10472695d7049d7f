// SIGINT and SIGTERM as a descriptor an event loop can watch: the handler
// only writes a byte, and the loop acts on it in its own thread (a window
// program closes its windows and saves its settings, a server quits).
#pragma once

namespace common {

// Installs the handlers on the first call; the descriptor turns readable at
// each signal. -1 when the process has no descriptors left for it.
int QuitSignalDescriptor();

// Reads the byte one signal wrote, so the descriptor rests again.
void TakeQuitSignal();

}  // namespace common
