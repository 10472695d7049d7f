// PC keys for the Boeing CDU while capture is on: the shared mapping plus
// Page Up/Down for the sub-pages and Delete for DEL.
#include "fmc/boeing/boeingkeyboardhook.h"

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/keyboardcapture.h"

namespace fmc {

namespace {

constexpr uint32_t PageUp = 0x21;
constexpr uint32_t PageDown = 0x22;
constexpr uint32_t Delete = 0x2E;

bool BoeingKey(FMC& fmc, uint32_t virtualKey) {
  auto* boeing = dynamic_cast<BoeingFMC*>(&fmc);
  if (boeing == nullptr) return false;
  switch (virtualKey) {
    case PageUp: boeing->PreviousPage(); return true;
    case PageDown: boeing->NextPage(); return true;
    case Delete: boeing->OnDelete(); return true;
    default: return false;
  }
}

}  // namespace

intptr_t BoeingKeyboardProc(int32_t code, uintptr_t message, intptr_t event) {
  return RunKeyboardHook(&BoeingKeyboardProc, &BoeingKey, code, message, event);
}

}  // namespace fmc
