// The page sets' keyboard hooks in the simulator's hook chain, exported from
// this executable as kestrane-sim exports it. The test's own hook sits at
// the end of the chain and stands for the simulator: what reaches it, the
// FMC let through.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "fmc/tests/support/fmcharness.h"
#include "platform/gauges/hostexports.h"
#include "platform/winapi/keyboardhook.h"
#include "sim/host/keyboardhooks.h"

extern "C" void* KestraneHostInstallKeyboardHook(KestraneHookProc procedure);
extern "C" int32_t KestraneHostRemoveKeyboardHook(void* hook);

namespace fmc {
namespace {

constexpr uint32_t ScrollLock = 0x91, Escape = 0x1B, Backspace = 0x08;
constexpr uint32_t F1 = 0x70, F7 = 0x76, PageUp = 0x21, PageDown = 0x22, Delete = 0x2E;

std::vector<uint32_t> keysReachingSimulator;
std::vector<uint32_t> keyUpsReachingSimulator;

intptr_t Simulator(int32_t, uintptr_t message, intptr_t event) {
  const uint32_t key = reinterpret_cast<winapi::KBDLLHOOKSTRUCT*>(event)->vkCode;
  (message == winapi::WM_KEYDOWN ? keysReachingSimulator : keyUpsReachingSimulator).push_back(key);
  return 0;
}

// A key pressed and released, as the simulator's console sends it. True
// when the key-down reached the simulator.
bool Press(uint32_t virtualKey) {
  const size_t before = keysReachingSimulator.size();
  sim::DeliverKey(virtualKey);
  return keysReachingSimulator.size() > before;
}

// The FMCs' hooks, the simulator's own not counted.
size_t FmcHooks() { return sim::KeyboardHookCount() - 1; }

class KeyboardHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keysReachingSimulator.clear();
    keyUpsReachingSimulator.clear();
    simulator_ = KestraneHostInstallKeyboardHook(&Simulator);
  }
  void TearDown() override {
    EXPECT_EQ(FmcHooks(), 0u) << "a hook outlived its FMC";
    KestraneHostRemoveKeyboardHook(simulator_);
  }
  void* simulator_ = nullptr;
  testing::FmcHarness host;
};

TEST_F(KeyboardHookTest, WithCaptureOffEveryKeyReachesTheSimulator) {
  BoeingFMC fmc;
  ASSERT_EQ(FmcHooks(), 1u);
  EXPECT_NE(fmc.keyboardHook, nullptr);
  for (uint32_t key : {0x41u, F7, Backspace, Escape, PageUp, Delete}) {
    EXPECT_TRUE(Press(key)) << key;
  }
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  EXPECT_EQ(fmc.currentPage, BoeingPage::InitRefIndex);
}

TEST_F(KeyboardHookTest, ScrollLockStartsCaptureAndOnlyTheHookSeesIt) {
  BoeingFMC fmc;
  EXPECT_FALSE(Press(ScrollLock));
  EXPECT_TRUE(fmc.IsKeyboardCaptured());
  EXPECT_FALSE(Press(ScrollLock));  // and ends it again
  EXPECT_FALSE(fmc.IsKeyboardCaptured());
}

TEST_F(KeyboardHookTest, CapturedKeysDriveTheBoeingCdu) {
  BoeingFMC fmc;
  Press(ScrollLock);
  for (uint32_t key : {0x4Bu, 0x53u, 0x45u, 0x41u, 0x31u}) EXPECT_FALSE(Press(key));  // "KSEA1"
  EXPECT_STREQ(fmc.GetScratchpad(), "KSEA1");
  Press(Backspace);
  EXPECT_STREQ(fmc.GetScratchpad(), "KSEA");
  Press(Delete);
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  Press(Delete);
  EXPECT_TRUE(fmc.IsDeleteMode());

  Press(F7);  // 1R on INIT/REF INDEX
  EXPECT_EQ(fmc.currentPage, BoeingPage::DataIndex);
  fmc.currentPage = BoeingPage::InitRefIndex;
  Press(F1);  // 1L
  EXPECT_EQ(fmc.currentPage, BoeingPage::Ident);

  fmc.pageCount = 3;
  Press(PageUp);
  EXPECT_EQ(fmc.pageIndex, 2u);
  Press(PageDown);
  EXPECT_EQ(fmc.pageIndex, 0u);

  EXPECT_FALSE(Press(Escape));
  EXPECT_FALSE(fmc.IsKeyboardCaptured());
  EXPECT_TRUE(Press(0x41));
  EXPECT_TRUE(keysReachingSimulator.size() == 1 && keysReachingSimulator[0] == 0x41u);
}

TEST_F(KeyboardHookTest, TheSimulatorNeverSeesHalfAKeyPress) {
  BoeingFMC fmc;
  Press(ScrollLock);
  Press(Escape);  // its key-up comes after capture ended
  EXPECT_TRUE(keysReachingSimulator.empty());
  EXPECT_TRUE(keyUpsReachingSimulator.empty());
  Press(0x41);
  EXPECT_EQ(keyUpsReachingSimulator, std::vector<uint32_t>{0x41});
}

TEST_F(KeyboardHookTest, TheAirbusHookHasNoSubPageOrDeleteKeys) {
  AirbusFMC fmc;
  Press(ScrollLock);
  fmc.OnCharacter('X');
  EXPECT_FALSE(Press(Delete));  // swallowed, nothing happens
  EXPECT_FALSE(Press(PageUp));
  EXPECT_STREQ(fmc.GetScratchpad(), "X");
  Press(Backspace);
  EXPECT_STREQ(fmc.GetScratchpad(), "");
  Press(Backspace);  // CLR on an empty scratchpad
  EXPECT_TRUE(fmc.IsDeleteMode());
  Press(F1);
  EXPECT_EQ(fmc.currentPage, AirbusPage::Init);
}

TEST_F(KeyboardHookTest, TheHookGoesWithItsFmc) {
  {
    BoeingFMC fmc;
    Press(ScrollLock);
    EXPECT_TRUE(fmc.IsKeyboardCaptured());
  }
  EXPECT_EQ(FmcHooks(), 0u);
  BoeingFMC next;  // a new FMC starts with capture off
  EXPECT_TRUE(Press(0x41));
  EXPECT_STREQ(next.GetScratchpad(), "");
}

TEST_F(KeyboardHookTest, TwoFmcsOfOneKindShareOneHook) {
  auto first = std::make_unique<BoeingFMC>();
  auto second = std::make_unique<BoeingFMC>();
  EXPECT_EQ(FmcHooks(), 1u);
  Press(ScrollLock);  // acts on the newest
  EXPECT_TRUE(second->IsKeyboardCaptured());
  EXPECT_FALSE(first->IsKeyboardCaptured());
  second.reset();
  EXPECT_EQ(FmcHooks(), 1u);
  EXPECT_TRUE(Press(0x41));  // the captured FMC is gone
  first.reset();
}

}  // namespace
}  // namespace fmc
