// The scratchpad and the message line shown in its place.
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"

namespace fmc {

// Typing does not clear a message: the text shows once the message goes.
void FMC::OnCharacter(char c) {
  size_t length = TextOf(scratchpad).size();
  if (c == '\0' || length >= MaxScratchpadChars) return;
  scratchpad[length] = c;
  scratchpad[length + 1] = '\0';
}

void FMC::SetMessage(const char* text) { CopyText(messageLine, text); }

void FMC::ClearMessage() { messageLine[0] = '\0'; }

bool FMC::HasMessage() const { return messageLine[0] != '\0'; }

void FMC::ClearScratchpad() { scratchpad[0] = '\0'; }

bool FMC::IsScratchpadEmpty() const { return scratchpad[0] == '\0'; }

void FMC::RemoveLastScratchpadChar() {
  size_t length = TextOf(scratchpad).size();
  if (length > 0) scratchpad[length - 1] = '\0';
}

}  // namespace fmc
