/*
 * Turns raw terminal bytes into TerminalKey values, and those into unit key names for the chosen
 * layout. TakeKeys walks the pending bytes and hands each ESC-led run to EscapeKey, which reads
 * CSI and SS3 sequences through TildeKey and FinalKey. An unfinished sequence is left in place for
 * the next read. UnitKeyName then maps a key to the layout's name, looking up Alt letters in one
 * of two per-layout tables. KeyHelpLines gives the matching help text.
 */
#include "tools/probe/unit/terminalkeys.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace probe {

namespace {

constexpr char Esc = '\x1b';

struct AltKey {
  char letter;
  const char* name;
};

// Each layout has its own letters. Lookup compares lowercase letters, so entries must stay
// lowercase, and a letter not listed gives no key.
constexpr AltKey BoeingAltKeys[] = {{'i', "INIT REF"}, {'m', "MENU"},    {'r', "RTE"},
                                    {'l', "LEGS"},     {'d', "DEP ARR"}, {'p', "PROG"}};
constexpr AltKey AirbusAltKeys[] = {{'i', "INIT"}, {'d', "DIR"},       {'f', "F-PLN"},  {'r', "RAD NAV"},
                                    {'t', "DATA"}, {'m', "MCDU MENU"}, {'a', "AIRPORT"}};

// "CSI n ~" numbers of F1..F12 (F1..F4 also come as SS3 P..S).
constexpr int FunctionKeyCodes[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};

// Maps the first parameter of a sequence ending in '~'. 3, 5 and 6 are Delete and the page keys;
// any other value is searched in FunctionKeyCodes, whose index plus one is the F number. For
// example, 15 is at index 4, so it is F5.
std::optional<TerminalKey> TildeKey(int code) {
  switch (code) {
    case 3: return TerminalKey{TerminalKey::Delete};
    case 5: return TerminalKey{TerminalKey::PageUp};
    case 6: return TerminalKey{TerminalKey::PageDown};
    default: break;
  }
  for (int f = 0; f < 12; ++f) {
    if (FunctionKeyCodes[f] == code) return TerminalKey{TerminalKey::Function, 0, f + 1};
  }
  return std::nullopt;
}

// P..S give F1..F4 for the SS3 form, so 'R' is 'R' - 'P' + 1 = F3.
std::optional<TerminalKey> FinalKey(char final) {
  switch (final) {
    case 'A': return TerminalKey{TerminalKey::Up};
    case 'B': return TerminalKey{TerminalKey::Down};
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return TerminalKey{TerminalKey::Function, 0, final - 'P' + 1};
    default: return std::nullopt;
  }
}

// One key from the front of `in` starting with ESC; 0 when the sequence is
// not complete yet, else the bytes it took (key empty for an unknown one).
size_t EscapeKey(const std::string& in, std::optional<TerminalKey>& key) {
  // A bare ESC may still be the start of a sequence, so nothing is taken yet.
  if (in.size() < 2) return 0;
  const char second = in[1];
  if (second == '[') {
    size_t i = 2;
    while (i < in.size() && (std::isdigit(static_cast<unsigned char>(in[i])) || in[i] == ';')) ++i;
    // Running out of bytes while still in digits or ';' means the final byte has not arrived yet.
    if (i >= in.size()) return 0;
    int first = 0;  // the first parameter; modifiers after ';' are ignored
    // Clamped at 1000 so a long digit run cannot overflow int; a value that large matches no key.
    for (size_t p = 2; p < i && in[p] != ';'; ++p) first = std::min(first * 10 + (in[p] - '0'), 1000);
    key = in[i] == '~' ? TildeKey(first) : FinalKey(in[i]);
    return i + 1;
  }
  if (second == 'O') {
    if (in.size() < 3) return 0;
    key = FinalKey(in[2]);
    return 3;
  }
  // ESC ESC takes one byte only, so the second ESC is parsed afresh and can still start a
  // sequence.
  if (second == Esc) {
    key = TerminalKey{TerminalKey::Escape};
    return 1;
  }
  // Any other byte after ESC is Alt with that byte, e.g. ESC m is Alt+m.
  key = TerminalKey{TerminalKey::Alt, second};
  return 2;
}

}  // namespace

std::vector<TerminalKey> TakeKeys(std::string& pending, bool final) {
  std::vector<TerminalKey> keys;
  size_t used = 0;
  while (used < pending.size()) {
    const char c = pending[used];
    if (c == Esc) {
      std::optional<TerminalKey> key;
      size_t taken = EscapeKey(pending.substr(used), key);
      // Incomplete sequence: without `final` the bytes stay in `pending` for the next read.
      if (taken == 0) {
        if (!final) break;
        // A lone ESC is the Escape key; a sequence cut short is dropped.
        if (used + 1 == pending.size()) keys.push_back({TerminalKey::Escape});
        used = pending.size();
        break;
      }
      if (key) keys.push_back(*key);
      used += taken;
      continue;
    }
    ++used;
    if (c == '\r' || c == '\n') {
      keys.push_back({TerminalKey::Enter});
    } else if (c == '\x7f' || c == '\b') {
      keys.push_back({TerminalKey::Backspace});
    } else if (c == '\x03') {
      keys.push_back({TerminalKey::Interrupt});
    } else if (c == '\x0c') {
      keys.push_back({TerminalKey::Redraw});
    } else if (c >= 0x20 && c < 0x7f) {
      keys.push_back({TerminalKey::Character, c});
    }
  }
  // Only the consumed prefix is removed, so a held-back sequence stays at the front.
  pending.erase(0, used);
  return keys;
}

std::optional<std::string> UnitKeyName(exchange::Layout layout, const TerminalKey& key) {
  const bool boeing = layout == exchange::Layout::Boeing;
  switch (key.kind) {
    case TerminalKey::Character: {
      char c = char(std::toupper(static_cast<unsigned char>(key.character)));
      if (c == ' ') return "SP";
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '/' || c == '+' || c == '-')
        return std::string(1, c);
      return std::nullopt;
    }
    case TerminalKey::Backspace: return "CLR";
    case TerminalKey::Delete: return boeing ? std::optional<std::string>("DEL") : std::nullopt;
    case TerminalKey::PageUp: return boeing ? std::optional<std::string>("PREV PAGE") : std::nullopt;
    case TerminalKey::PageDown: return boeing ? std::optional<std::string>("NEXT PAGE") : std::nullopt;
    case TerminalKey::Up: return boeing ? std::nullopt : std::optional<std::string>("UP");
    case TerminalKey::Down: return boeing ? std::nullopt : std::optional<std::string>("DOWN");
    // F1..F6 are the left line keys and F7..F12 the right. F8 gives (8 - 1) % 6 + 1 = 2 and "R",
    // so "2R".
    case TerminalKey::Function:
      if (key.number < 1 || key.number > 12) return std::nullopt;
      return std::to_string((key.number - 1) % 6 + 1) + (key.number <= 6 ? "L" : "R");
    case TerminalKey::Alt: {
      // Lowercased first, so Alt with Shift finds the same entry.
      const char letter = char(std::tolower(static_cast<unsigned char>(key.character)));
      for (const AltKey& k : boeing ? std::span<const AltKey>(BoeingAltKeys) : std::span<const AltKey>(AirbusAltKeys))
        if (k.letter == letter) return k.name;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::vector<std::string> KeyHelpLines(exchange::Layout layout) {
  if (layout == exchange::Layout::Boeing) {
    return {"keys: A-Z 0-9 space . / + -   Backspace CLR   Delete DEL   F1-F6 1L-6L   F7-F12 1R-6R",
            "      PgUp/PgDn PREV/NEXT PAGE   Alt+I INIT REF  Alt+M MENU  Alt+R RTE  Alt+L LEGS",
            "      Alt+D DEP ARR  Alt+P PROG   : simulator console   Ctrl+C quits"};
  }
  return {"keys: A-Z 0-9 space . / + -   Backspace CLR   F1-F6 1L-6L   F7-F12 1R-6R   Up/Down arrows",
          "      Alt+I INIT  Alt+D DIR  Alt+F F-PLN  Alt+R RAD NAV  Alt+T DATA  Alt+M MCDU MENU",
          "      Alt+A AIRPORT   : simulator console   Ctrl+C quits"};
}

}  // namespace probe
