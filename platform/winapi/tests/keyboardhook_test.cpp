/*
 * Checks that in a process without the host's hook chain, the hook calls fail with null, false and
 * 0. Also checks the US-layout mapping from virtual keys to characters.
 */
#include "platform/winapi/keyboardhook.h"

#include <gtest/gtest.h>

namespace winapi {
namespace {

intptr_t Swallow(int32_t, uintptr_t, intptr_t) { return 1; }

// This test program exports no hook chain, like every process but the simulator.
TEST(KeyboardHook, FailsCleanlyOutsideTheSimulator) {
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD_LL, &Swallow, nullptr, 0), nullptr);
  int dummy = 0;
  EXPECT_FALSE(UnhookWindowsHookEx(&dummy));
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, WM_KEYDOWN, 0), 0);
}

TEST(KeyboardHook, MapsVirtualKeysOfAUsLayout) {
  struct Case {
    uint32_t vk;
    uint32_t expected;
  } cases[] = {
      {0x30, '0'}, {0x39, '9'}, {0x41, 'A'}, {0x5A, 'Z'}, {0x20, ' '},  {0xBD, '-'}, {0xBB, '='},  {0xBF, '/'},
      {0xBE, '.'}, {0xBC, ','}, {0xBA, ';'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''}, {0xC0, '`'},
      {0x60, '0'}, {0x69, '9'}, {0x6A, '*'}, {0x6B, '+'}, {0x6D, '-'},  {0x6E, '.'}, {0x6F, '/'},  {0x70, 0},
      {0x08, 0},   {0x2F, 0},   {0x3A, 0},   {0x40, 0},   {0x5B, 0},    {0x6C, 0},   {0x1B, 0},    {0x141, 0},
  };
  // Digits, letters, space, punctuation keys and the numeric keypad map to characters; every other
  // code listed, including one above 0xFF, maps to 0.
  for (const Case& c : cases) {
    EXPECT_EQ(MapVirtualKeyA(c.vk, MAPVK_VK_TO_CHAR), c.expected) << std::hex << c.vk;
  }
  EXPECT_EQ(MapVirtualKeyA(0x41, 0), 0u);  // other map types are not offered
}

}  // namespace
}  // namespace winapi
