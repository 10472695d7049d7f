#include "display/shell/virtualkeys.h"

#include <QChar>
#include <QKeyEvent>

namespace display::vk {

namespace {

int KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Numpad0 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return Multiply;
    case Qt::Key_Plus: return Add;
    case Qt::Key_Minus: return Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return Decimal;
    case Qt::Key_Slash: return Divide;
    case Qt::Key_Enter: return Return;
    // Num Lock off: the keypad reports its navigation keys.
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_End: return End;
    case Qt::Key_Down: return Down;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_Left: return Left;
    case Qt::Key_Right: return Right;
    case Qt::Key_Home: return Home;
    case Qt::Key_Up: return Up;
    case Qt::Key_PageUp: return Prior;
    default: return 0;
  }
}

// Keys that are the same on every layout, and the main keyboard's signs as
// a US keyboard has them, for events that carry no key position.
int CharacterKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Menu;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: return Capital;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return Snapshot;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return LeftWindows;
    case Qt::Key_Super_R: return RightWindows;
    case Qt::Key_Menu: return Apps;
    case Qt::Key_NumLock: return NumLock;
    case Qt::Key_ScrollLock: return Scroll;
    // Shifted digits of a US main keyboard are still their digit keys.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return Oem1;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return Oem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return Oem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return Oem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return Oem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return Oem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return Oem7;
    default: return 0;
  }
}

// The signs an entry needs type by the character the layout produces,
// wherever it puts them, as the keypad's signs do.
int SignKey(const QKeyEvent& event) {
  const QString text = event.text();
  if (text == u"/") return Divide;
  if (text == u".") return Decimal;
  if (text == u"-") return Subtract;
  return 0;
}

bool IsLetterOfAnotherScript(int key) { return key > 0x7F && key <= 0xFFFF && QChar(char16_t(key)).isLetter(); }

}  // namespace

int PositionKey(unsigned keycode) {
  // The main keyboard's four rows as a US keyboard has them, from the first
  // keycode of each row.
  static constexpr int digitRow[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', OemMinus, OemPlus};
  static constexpr int topRow[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', Oem4, Oem6};
  static constexpr int homeRow[] = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', Oem1, Oem7, Oem3};
  static constexpr int bottomRow[] = {Oem5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', OemComma, OemPeriod, Oem2};
  struct Row {
    unsigned first;
    const int* keys;
    unsigned count;
  };
  static constexpr Row rows[] = {{10, digitRow, 12}, {24, topRow, 12}, {38, homeRow, 12}, {51, bottomRow, 11}};
  for (const Row& row : rows) {
    if (keycode >= row.first && keycode < row.first + row.count) return row.keys[keycode - row.first];
  }
  return 0;
}

int FromKeyEvent(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier) {
    if (int code = KeypadKey(key)) return code;
  }
  const int position = PositionKey(event.nativeScanCode());
  const bool digitRow = position >= '0' && position <= '9';
  // On the digit row only a shifted sign is typed as the sign (Shift+7 is
  // "/" on a German keyboard): unshifted it is the key's digit, so AZERTY's
  // digits need no Shift.
  if (!digitRow || (event.modifiers() & Qt::ShiftModifier)) {
    if (int sign = SignKey(event)) return sign;
  }
  if (digitRow) return position;
  // A letter key sends the Latin letter it carries; on a layout without
  // Latin letters, the one its place carries on a US keyboard.
  if (position != 0 && IsLetterOfAnotherScript(key)) return position;
  return CharacterKey(key);
}

}  // namespace display::vk
