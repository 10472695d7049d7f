// Low-level keyboard hook. Inside the simulator the hooks are chained by the
// host (platform/gauges/hostexports.h); elsewhere installing one fails.
#pragma once

#include <cstdint>

namespace winapi {

constexpr int32_t WH_KEYBOARD_LL = 13;
constexpr int32_t HC_ACTION = 0;
constexpr uintptr_t WM_KEYDOWN = 0x0100;
constexpr uintptr_t WM_KEYUP = 0x0101;
constexpr uint32_t MAPVK_VK_TO_CHAR = 2;

// What a low-level hook's event points at.
struct KBDLLHOOKSTRUCT {
  uint32_t vkCode;
  uint32_t scanCode;
  uint32_t flags;
  uint32_t time;
  uintptr_t dwExtraInfo;
};

using HHOOK = void*;
using HOOKPROC = intptr_t (*)(int32_t code, uintptr_t wParam, intptr_t lParam);

HHOOK SetWindowsHookExA(int32_t idHook, HOOKPROC proc, void* module, uint32_t threadId);
bool UnhookWindowsHookEx(HHOOK hook);
intptr_t CallNextHookEx(HHOOK hook, int32_t code, uintptr_t wParam, intptr_t lParam);
// US keyboard layout: letters give upper case, digits themselves, the
// punctuation keys their unshifted character; 0 when there is none.
uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType);

}  // namespace winapi
