#pragma once

#include <cstdint>

namespace fmc {

// The Boeing page set's low-level keyboard hook procedure.
intptr_t BoeingKeyboardProc(int32_t code, uintptr_t message, intptr_t event);

}  // namespace fmc
