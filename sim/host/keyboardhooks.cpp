/*
 * Keeps the low-level keyboard hook chain as a static vector of heap-allocated Hook records,
 * newest at the front. DeliverKey feeds it synthetic events: a key-down and then a key-up, each a
 * KBDLLHOOKSTRUCT handed to the front hook. A hook passes the event on through
 * KestraneHostCallNextHook, which finds the hook's position by its handle and calls the next one.
 * A nonzero answer from the chain counts as the key being swallowed.
 */
#include "sim/host/keyboardhooks.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/gauges/hostexports.h"
#include "platform/winapi/keyboardhook.h"

namespace sim {

namespace {

struct Hook {
  KestraneHookProc proc;
};

// Newest first. Handles are the Hook addresses, stable while installed.
std::vector<std::unique_ptr<Hook>>& Chain() {
  // A function-local static is built on first use, so it exists whenever a module first calls in.
  static std::vector<std::unique_ptr<Hook>> chain;
  return chain;
}

std::vector<std::unique_ptr<Hook>>::iterator Find(void* handle) {
  auto& chain = Chain();
  // Handles compare by address, so a removed or unknown handle matches nothing.
  return std::find_if(chain.begin(), chain.end(), [&](const auto& hook) { return hook.get() == handle; });
}

// From a given position on, the first hook's answer; 0 past the end.
intptr_t CallFrom(size_t index, int32_t code, uintptr_t message, intptr_t event) {
  auto& chain = Chain();
  // Past the end the chain answers 0, meaning "not swallowed".
  if (index >= chain.size()) return 0;
  return chain[index]->proc(code, message, event);
}

constexpr uint32_t KeyUpFlag = 0x80;  // LLKHF_UP

bool Deliver(uint32_t virtualKey, uintptr_t message) {
  winapi::KBDLLHOOKSTRUCT event{};
  event.vkCode = virtualKey;
  event.flags = message == winapi::WM_KEYUP ? KeyUpFlag : 0;
  // Steady-clock milliseconds, truncated to 32 bits, so the value wraps and is only meaningful as
  // a difference.
  event.time = static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  // The event lives on this stack frame, so hooks may use its address only during the call.
  return CallFrom(0, winapi::HC_ACTION, message, reinterpret_cast<intptr_t>(&event)) != 0;
}

}  // namespace

KeyDelivery DeliverKey(uint32_t virtualKey) {
  KeyDelivery delivery;
  delivery.downSwallowed = Deliver(virtualKey, winapi::WM_KEYDOWN);
  delivery.upSwallowed = Deliver(virtualKey, winapi::WM_KEYUP);
  return delivery;
}

size_t KeyboardHookCount() { return Chain().size(); }

size_t RemoveKeyboardHooksOfModule(const void* moduleBase) {
  auto& chain = Chain();
  const auto inModule = [&](const std::unique_ptr<Hook>& hook) {
    Dl_info info{};
    // dladdr finds the loaded object that holds the procedure's address. A procedure it cannot
    // place is kept.
    return dladdr(reinterpret_cast<void*>(hook->proc), &info) != 0 && info.dli_fbase == moduleBase;
  };
  const size_t before = chain.size();
  chain.erase(std::remove_if(chain.begin(), chain.end(), inModule), chain.end());
  return before - chain.size();
}

}  // namespace sim

extern "C" {

void* KestraneHostInstallKeyboardHook(KestraneHookProc proc) {
  if (!proc) return nullptr;
  auto& chain = sim::Chain();
  // Inserting at the front makes the newest hook run first. The unique_ptr keeps the Hook, and so
  // the handle, at a fixed address while the vector moves.
  chain.insert(chain.begin(), std::make_unique<sim::Hook>(sim::Hook{proc}));
  return chain.front().get();
}

int32_t KestraneHostRemoveKeyboardHook(void* hook) {
  auto it = sim::Find(hook);
  if (it == sim::Chain().end()) return 0;
  sim::Chain().erase(it);
  return 1;
}

// A hook that was removed (or never installed) has no next hook.
intptr_t KestraneHostCallNextHook(void* hook, int32_t code, uintptr_t message, intptr_t event) {
  auto it = sim::Find(hook);
  if (it == sim::Chain().end()) return 0;
  // The position is looked up again on every call, so hooks installed or removed in between still
  // lead to the right next hook.
  return sim::CallFrom(static_cast<size_t>(it - sim::Chain().begin()) + 1, code, message, event);
}

}  // extern "C"
