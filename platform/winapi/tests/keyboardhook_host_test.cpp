// The test program plays the simulator: it exports the hook chain, as
// kestrane-sim does, and checks that the client finds and drives it.
#include "platform/winapi/keyboardhook.h"

#include <gtest/gtest.h>

#include "platform/gauges/hostexports.h"

namespace {

// These record what the client passes to the exported host functions, so the test can check it.
KestraneHookProc installed = nullptr;
// Only its address matters: it is the hook handle the host returns and recognises on removal.
int handle = 0;
int removeCalls = 0;
struct NextCall {
  void* hook;
  int32_t code;
  uintptr_t message;
  intptr_t event;
} lastNext{};

}  // namespace

extern "C" {
// Exported with C linkage and default visibility, so the client can find these functions by name
// in the test program.
__attribute__((visibility("default"))) void* KestraneHostInstallKeyboardHook(KestraneHookProc proc) {
  installed = proc;
  return &handle;
}
__attribute__((visibility("default"))) int32_t KestraneHostRemoveKeyboardHook(void* hook) {
  ++removeCalls;
  return hook == &handle ? 1 : 0;
}
__attribute__((visibility("default"))) intptr_t KestraneHostCallNextHook(void* hook, int32_t code, uintptr_t message,
                                                                         intptr_t event) {
  lastNext = {hook, code, message, event};
  // A distinctive result shows that CallNextHookEx returns what the host returns.
  return 77;
}
}

namespace winapi {
namespace {

intptr_t Proc(int32_t, uintptr_t, intptr_t) { return 1; }

TEST(KeyboardHookInSimulator, InstallsCallsNextAndRemoves) {
  EXPECT_EQ(SetWindowsHookExA(2, &Proc, nullptr, 0), nullptr);  // only low-level hooks exist
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD_LL, nullptr, nullptr, 0), nullptr);

  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, &Proc, nullptr, 0);
  EXPECT_EQ(hook, &handle);
  // The client must pass the host the very procedure it was given.
  EXPECT_EQ(installed, &Proc);

  KBDLLHOOKSTRUCT event{0x41, 0x1E, 0, 0, 0};
  EXPECT_EQ(CallNextHookEx(hook, HC_ACTION, WM_KEYUP, reinterpret_cast<intptr_t>(&event)), 77);
  EXPECT_EQ(lastNext.hook, hook);
  EXPECT_EQ(lastNext.code, HC_ACTION);
  EXPECT_EQ(lastNext.message, WM_KEYUP);
  EXPECT_EQ(lastNext.event, reinterpret_cast<intptr_t>(&event));

  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  // A null hook is refused without reaching the host, which the single remove call confirms.
  EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
  EXPECT_EQ(removeCalls, 1);
}

}  // namespace
}  // namespace winapi
