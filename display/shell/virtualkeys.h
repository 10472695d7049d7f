// Keys as the faces see them: the PC's virtual-key codes, whatever the
// window system reports, so a face's key table reads the same on every
// platform.
#pragma once

class QKeyEvent;

namespace display::vk {

constexpr int Back = 0x08;
constexpr int Return = 0x0D;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;  // Page Up
constexpr int Next = 0x22;   // Page Down
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Numpad0 = 0x60;  // to Numpad9 = 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;  // to F12 = 0x7B
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;
constexpr int OemPlus = 0xBB;
constexpr int OemComma = 0xBC;
constexpr int OemMinus = 0xBD;
constexpr int OemPeriod = 0xBE;
constexpr int Oem2 = 0xBF;  // the main keyboard's slash key

// The virtual-key code of a key press; 0 for a key without one. Letters give
// their upper-case code with or without Shift, the main keyboard's shifted
// digits their digit key (US layout), keypad keys their keypad codes.
int FromKeyEvent(const QKeyEvent& event);

}  // namespace display::vk
