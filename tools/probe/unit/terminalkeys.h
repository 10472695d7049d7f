// Keys read from a terminal in raw mode, and the unit keys they stand for:
// the display programs' PC keys, plus Alt with a letter for the function
// keys the displays offer only as clicks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/exchange/publishedscreen.h"

namespace probe {

struct TerminalKey {
  enum Kind {
    Character,  // printable ASCII in `character`
    Alt,        // Alt with `character`
    Enter,
    Backspace,
    Delete,
    Escape,
    PageUp,
    PageDown,
    Up,
    Down,
    Function,   // F1..F12 in `number`
    Interrupt,  // Ctrl+C
    Redraw,     // Ctrl+L
  };
  Kind kind;
  char character = 0;
  int number = 0;

  bool operator==(const TerminalKey&) const = default;
};

// Takes the complete keys from the front of `pending` and leaves a sequence
// that may still be growing; with `final`, a lone ESC left over is Escape.
// Sequences it does not know are dropped whole.
std::vector<TerminalKey> TakeKeys(std::string& pending, bool final);

// The name of the unit key (as exchange::KeyFor takes it) a terminal key
// stands for; none for a key the layout has no use for.
std::optional<std::string> UnitKeyName(exchange::Layout layout, const TerminalKey& key);

// The key table printed under the unit.
std::vector<std::string> KeyHelpLines(exchange::Layout layout);

}  // namespace probe
