// What the page sets' low-level keyboard hooks share: the FMC the PC keys go
// to while its capture is on, and the installed hooks. One hook is installed
// per hook procedure and shared by every FMC that asks for it, so the chain
// never holds the same procedure twice.
#pragma once

#include <cstdint>

#include "platform/winapi/keyboardhook.h"

namespace fmc {

class FMC;

// Scroll Lock turns capture on (and off); Escape ends it. The hook swallows
// Scroll Lock, so only the FMC sees it.
constexpr uint32_t CaptureToggleKey = 0x91;
constexpr uint32_t EscapeKey = 0x1B;

// The FMC that last toggled its capture; null when none or it is gone.
FMC* CaptureTarget();
void SetCaptureTarget(FMC* fmc);

// owner is the FMC the capture toggle key acts on before any FMC has
// toggled its capture. Returns the hook's handle, null when the platform
// has no hook chain.
winapi::HHOOK InstallKeyboardHook(winapi::HOOKPROC procedure, FMC* owner);
// Forgets owner as target and owner; removes the hook with its last user.
void RemoveKeyboardHook(winapi::HHOOK hook, FMC* owner);

// The FMC a hook procedure acts on: the capture target if there is one,
// else the hook's owner.
FMC* CaptureCandidate(winapi::HOOKPROC procedure);
// Passes an event on along the chain from procedure's hook.
intptr_t PassKeyOn(winapi::HOOKPROC procedure, int32_t code, uintptr_t message, intptr_t event);

// One call of a page set's hook procedure. The capture toggle key acts on
// CaptureCandidate and is swallowed. While the capture target has capture on,
// every event is swallowed and key-downs act: F1..F12 line select keys,
// Backspace CLR, Escape ends capture, then pageSetKey (true when it took the
// key), else the key's character. Otherwise the event is passed on.
using PageSetKey = bool (*)(FMC& fmc, uint32_t virtualKey);
intptr_t RunKeyboardHook(winapi::HOOKPROC procedure, PageSetKey pageSetKey, int32_t code, uintptr_t message,
                         intptr_t event);

}  // namespace fmc
