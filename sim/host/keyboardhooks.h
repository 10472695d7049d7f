// The low-level keyboard hook chain of the simulator process. Modules reach
// it through the C functions of platform/gauges/hostexports.h, which the
// kestrane-sim executable exports; the newest hook is called first, as on
// Windows. Used on the frame-loop thread only (hooks are installed from gauge
// callbacks and keys are delivered by console commands), so it has no lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

struct KeyDelivery {
  bool downSwallowed = false;
  bool upSwallowed = false;
};

// A key-down then a key-up of this virtual-key code through the chain.
KeyDelivery DeliverKey(uint32_t virtualKey);
size_t KeyboardHookCount();
// Removes the hooks whose procedure lies in the loaded object with this base
// address, so a module closed with its hook still installed leaves no
// pointer into unmapped code. Returns how many were removed.
size_t RemoveKeyboardHooksOfModule(const void* moduleBase);

}  // namespace sim
