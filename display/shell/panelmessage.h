// What the window hands to the device: one message per event, dispatched by
// the device and its derived classes.
#pragma once

namespace display {

enum class MessageKind {
  Destroy,  // the window is closing
  Paint,
  KeyDown,     // key: virtual-key code
  SysKeyDown,  // a key pressed with Alt held (or F10)
  Timer,
  Command,    // command: menu item id
  MouseMove,  // x, y: client pixels
  LeftButtonUp,
  RightButtonUp,
  MouseWheel,  // wheelDelta: > 0 turned away from the user
};

struct PanelMessage {
  MessageKind kind;
  int key = 0;
  int command = 0;
  int x = 0;
  int y = 0;
  int wheelDelta = 0;
};

// Menu item ids; the dispatcher acts on them whether they come from the menu
// or from an accelerator.
namespace command {
constexpr int KeysAndStatus = 104;
constexpr int Exit = 105;
constexpr int ConnectFsuipc = 32774;
constexpr int HideMenuBar = 32776;
constexpr int HideFrame = 32777;
constexpr int ShowClickSpots = 32778;
constexpr int RatioByWidth = 32780;
constexpr int RatioByHeight = 32781;
constexpr int InitialSize = 32782;
constexpr int AlwaysOnTop = 32784;
}  // namespace command

}  // namespace display
