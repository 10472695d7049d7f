#include "display/shell/virtualkeys.h"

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

}  // namespace

int FromKeyEvent(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier) {
    if (int code = KeypadKey(key)) return code;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    // Shifted digits of the main keyboard are still their digit keys.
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
    default: return 0;
  }
}

}  // namespace display::vk
