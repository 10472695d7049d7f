// Keys as the faces see them: the PC's virtual-key codes, whatever the
// window system reports, so a face's key table reads the same on every
// platform.
#pragma once

class QKeyEvent;

namespace display::vk {

constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // Alt
constexpr int Pause = 0x13;
constexpr int Capital = 0x14;  // Caps Lock
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;  // Page Up
constexpr int Next = 0x22;   // Page Down
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Snapshot = 0x2C;  // Print Screen
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int LeftWindows = 0x5B;
constexpr int RightWindows = 0x5C;
constexpr int Apps = 0x5D;
constexpr int Numpad0 = 0x60;  // to Numpad9 = 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;  // to F12 = 0x7B
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;
constexpr int NumLock = 0x90;
constexpr int Scroll = 0x91;
constexpr int Oem1 = 0xBA;  // ; on a US keyboard
constexpr int OemPlus = 0xBB;
constexpr int OemComma = 0xBC;
constexpr int OemMinus = 0xBD;
constexpr int OemPeriod = 0xBE;
constexpr int Oem2 = 0xBF;  // the main keyboard's slash key
constexpr int Oem3 = 0xC0;  // `
constexpr int Oem4 = 0xDB;  // [
constexpr int Oem5 = 0xDC;  // backslash
constexpr int Oem6 = 0xDD;  // ]
constexpr int Oem7 = 0xDE;  // '

// The virtual-key code of a key press; 0 for a key without one. Keys are
// told apart as the PC's virtual keys are, on any keyboard layout: a letter
// key gives the Latin letter it carries (upper case, with or without Shift),
// or on a layout without Latin letters the letter its place carries on a US
// keyboard; the main keyboard's digit row gives its digits by place, whatever
// signs the layout puts there unshifted; "/", "." and "-" give the keypad's
// codes for them wherever the layout puts them (on the digit row with
// Shift); keypad keys give their keypad codes. Without
// the key's place (an event that carries no keycode) the character decides,
// shifted digits read as on a US keyboard.
int FromKeyEvent(const QKeyEvent& event);

// The virtual key a US keyboard has at an X keycode (the same keycodes under
// Wayland) for the digit row, the letters and the signs between them; 0 for
// any other key.
int PositionKey(unsigned keycode);

}  // namespace display::vk
