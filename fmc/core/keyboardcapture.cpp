/*
 * Manages low-level keyboard hooks shared by FMC instances and routes captured keys to an FMC.
 * Hooks live in a small table keyed by procedure, each with a user count. A repeated install of
 * the same procedure reuses its handle and makes the newest installer the owner, and the hook is
 * removed when its last user leaves. RunKeyboardHook handles each hook call. The capture toggle
 * key reaches the capture target or the hook's owner, other keys go to the capture target only
 * while it reports capture, and everything else passes to the next hook.
 */
#include "fmc/core/keyboardcapture.h"

#include <array>
#include <bitset>

#include "fmc/core/fmc.h"
#include "fmc/core/host.h"

namespace fmc {

namespace {

struct InstalledHook {
  winapi::HOOKPROC procedure = nullptr;
  winapi::HHOOK handle = nullptr;
  // A slot with zero users is free.
  int users = 0;
  FMC* owner = nullptr;
};

// One per page set is all the module needs; room for a few more.
std::array<InstalledHook, 4> hooks;
FMC* captureTarget = nullptr;

InstalledHook* FindByProcedure(winapi::HOOKPROC procedure) {
  for (InstalledHook& hook : hooks) {
    if (hook.users > 0 && hook.procedure == procedure) return &hook;
  }
  return nullptr;
}

}  // namespace

FMC* CaptureTarget() { return captureTarget; }

void SetCaptureTarget(FMC* fmc) { captureTarget = fmc; }

winapi::HHOOK InstallKeyboardHook(winapi::HOOKPROC procedure, FMC* owner) {
  // The newest installer becomes the owner; the handle and count are shared.
  if (InstalledHook* hook = FindByProcedure(procedure)) {
    ++hook->users;
    hook->owner = owner;
    return hook->handle;
  }
  for (InstalledHook& hook : hooks) {
    if (hook.users > 0) continue;
    winapi::HHOOK handle = winapi::SetWindowsHookExA(winapi::WH_KEYBOARD_LL, procedure, ModuleInstance(), 0);
    // A failed install returns null at once and leaves the slot free.
    if (handle == nullptr) return nullptr;
    hook = InstalledHook{procedure, handle, 1, owner};
    return handle;
  }
  // All four slots are in use.
  return nullptr;
}

void RemoveKeyboardHook(winapi::HHOOK handle, FMC* owner) {
  // The capture target is cleared when its owner leaves, even when no handle is given.
  if (captureTarget == owner) captureTarget = nullptr;
  if (handle == nullptr) return;
  for (InstalledHook& hook : hooks) {
    if (hook.users == 0 || hook.handle != handle) continue;
    // The hook stays installed while others use it but loses this owner, so CaptureCandidate may
    // then find no FMC.
    if (hook.owner == owner) hook.owner = nullptr;
    if (--hook.users == 0) {
      winapi::UnhookWindowsHookEx(handle);
      hook = InstalledHook{};
    }
    return;
  }
}

// The capture target comes first; otherwise the FMC that installed the hook.
FMC* CaptureCandidate(winapi::HOOKPROC procedure) {
  if (captureTarget != nullptr) return captureTarget;
  InstalledHook* hook = FindByProcedure(procedure);
  return hook != nullptr ? hook->owner : nullptr;
}

intptr_t PassKeyOn(winapi::HOOKPROC procedure, int32_t code, uintptr_t message, intptr_t event) {
  InstalledHook* hook = FindByProcedure(procedure);
  return winapi::CallNextHookEx(hook != nullptr ? hook->handle : nullptr, code, message, event);
}

namespace {

constexpr intptr_t Swallowed = 1;
constexpr uint32_t F1 = 0x70;
constexpr uint32_t F12 = 0x7B;
constexpr uint32_t Backspace = 0x08;

void ActOnCapturedKey(FMC& fmc, PageSetKey pageSetKey, uint32_t key) {
  // F1 to F12 become line select keys 0 to 11.
  if (key >= F1 && key <= F12) {
    fmc.OnLineSelectKey(key - F1);
  } else if (key == Backspace) {
    fmc.OnClear();
  } else if (key == EscapeKey) {
    fmc.ToggleKeyboardCapture();
  } else if (pageSetKey == nullptr || !pageSetKey(fmc, key)) {
    uint32_t character = winapi::MapVirtualKeyA(key, winapi::MAPVK_VK_TO_CHAR);
    if (character != 0) fmc.OnCharacter(static_cast<char>(character));
  }
}

// A key whose key-down the FMC took keeps its key-up from the simulator too,
// even when that key (Escape) ended the capture in between.
std::bitset<256> downTaken;

intptr_t Swallow(uint32_t key, bool keyDown) {
  // Only virtual keys below 256 are tracked.
  if (key < downTaken.size()) downTaken[key] = keyDown;
  return Swallowed;
}

intptr_t HandleHookCall(winapi::HOOKPROC procedure, PageSetKey pageSetKey, int32_t code, uintptr_t message,
                        intptr_t event) {
  // Non-action codes and calls without event data go straight to the next hook.
  if (code != winapi::HC_ACTION || event == 0) return PassKeyOn(procedure, code, message, event);
  uint32_t key = reinterpret_cast<const winapi::KBDLLHOOKSTRUCT*>(event)->vkCode;
  bool keyDown = message == winapi::WM_KEYDOWN;
  if (key == CaptureToggleKey) {
    FMC* candidate = CaptureCandidate(procedure);
    if (candidate == nullptr) return PassKeyOn(procedure, code, message, event);
    // Capture is toggled on key-down only, but both down and up are swallowed.
    if (keyDown) candidate->ToggleKeyboardCapture();
    return Swallow(key, keyDown);
  }
  FMC* target = CaptureTarget();
  bool captured = target != nullptr && target->IsKeyboardCaptured();
  bool upOfATakenKey = !keyDown && key < downTaken.size() && downTaken[key];
  // Uncaptured keys pass on, except the key-up of a key whose key-down was swallowed.
  if (!captured && !upOfATakenKey) return PassKeyOn(procedure, code, message, event);
  if (keyDown) ActOnCapturedKey(*target, pageSetKey, key);
  return Swallow(key, keyDown);
}

}  // namespace

// Called by the host: nothing may escape into it.
intptr_t RunKeyboardHook(winapi::HOOKPROC procedure, PageSetKey pageSetKey, int32_t code, uintptr_t message,
                         intptr_t event) {
  try {
    return HandleHookCall(procedure, pageSetKey, code, message, event);
  } catch (...) {
    // Any exception swallows the key instead of passing it on.
    return Swallowed;
  }
}

}  // namespace fmc
