/*
 * Turns pasted text into the unit's typed bytes, in order. Each character needs a Latin-1 form and
 * a byte from TypedByte; any other is counted and reported in one trace line.
 */
#include "display/shell/paste.h"

#include "display/shell/trace.h"
#include "platform/exchange/keys.h"

namespace display {

std::string PastedKeys(const QString& text) {
  std::string keys;
  int dropped = 0;
  for (QChar c : text) {
    const char latin1 = c.toLatin1();
    auto byte = latin1 != '\0' ? exchange::TypedByte(latin1) : std::nullopt;
    if (byte) {
      keys += char(*byte);
    } else {
      ++dropped;
    }
  }
  if (dropped > 0) Trace("Paste: %d character(s) the unit has no key for dropped", dropped);
  return keys;
}

}  // namespace display
