/*
 * Routes the low-level keyboard hook calls to functions the simulator process exports, looking
 * each one up by name on every call. The handle that install returns is what remove and call-next
 * are given back. Without the host, installing gives null, unhooking gives false and passing on
 * gives 0. MapVirtualKeyA stands apart: a fixed table for the one map type it handles.
 */
#include "platform/winapi/keyboardhook.h"

#include "platform/gauges/hostexports.h"
#include "platform/winapi/hostfunction.h"

// The chain lives in the simulator executable; any other process has none.
namespace winapi {

HHOOK SetWindowsHookExA(int32_t idHook, HOOKPROC proc, void* module, uint32_t threadId) {
  // Any other hook kind, or a null procedure, gets a null handle without asking the host.
  if (idHook != WH_KEYBOARD_LL || proc == nullptr) return nullptr;
  auto install = HostFunction<KestraneHostInstallKeyboardHookFn>(KESTRANE_HOST_INSTALL_KEYBOARD_HOOK);
  return install != nullptr ? install(proc) : nullptr;
}

bool UnhookWindowsHookEx(HHOOK hook) {
  if (hook == nullptr) return false;
  auto remove = HostFunction<KestraneHostRemoveKeyboardHookFn>(KESTRANE_HOST_REMOVE_KEYBOARD_HOOK);
  // A host result of 0 means the hook was not removed.
  return remove != nullptr && remove(hook) != 0;
}

intptr_t CallNextHookEx(HHOOK hook, int32_t code, uintptr_t wParam, intptr_t lParam) {
  auto next = HostFunction<KestraneHostCallNextHookFn>(KESTRANE_HOST_CALL_NEXT_HOOK);
  return next != nullptr ? next(hook, code, wParam, lParam) : 0;
}

uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  if (mapType != MAPVK_VK_TO_CHAR) return 0;
  // Digit and letter key codes equal their ASCII characters, so they map to themselves: 0x41 gives
  // 'A'.
  if ((code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A)) return code;
  if (code >= 0x60 && code <= 0x69) return '0' + (code - 0x60);  // numeric keypad digits
  switch (code) {
    case 0x20: return ' ';
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case 0x6E: return '.';
    case 0x6F: return '/';
    case 0xBA: return ';';
    case 0xBB: return '=';
    case 0xBC: return ',';
    case 0xBD: return '-';
    case 0xBE: return '.';
    case 0xBF: return '/';
    case 0xC0: return '`';
    case 0xDB: return '[';
    case 0xDC: return '\\';
    case 0xDD: return ']';
    case 0xDE: return '\'';
    default: return 0;
  }
}

}  // namespace winapi
