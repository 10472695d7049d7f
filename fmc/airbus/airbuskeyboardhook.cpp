// PC keys for the Airbus MCDU while capture is on: the shared mapping only;
// the MCDU has no sub-page keys and CLR does what DEL would.
#include "fmc/airbus/airbuskeyboardhook.h"

#include "fmc/core/keyboardcapture.h"

namespace fmc {

intptr_t AirbusKeyboardProc(int32_t code, uintptr_t message, intptr_t event) {
  return RunKeyboardHook(&AirbusKeyboardProc, nullptr, code, message, event);
}

}  // namespace fmc
