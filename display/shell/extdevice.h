// The display window's device: its settings, commands, title and poll. The
// panel (picture, scaling, click spots) and the face build on it.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <string>

#include "display/shell/displaysettings.h"
#include "display/shell/panelmessage.h"
#include "platform/exchange/displaystate.h"
#include "platform/exchange/session.h"
#include "platform/exchange/pollpace.h"

namespace display {

class DeviceWindow;

// What tells the two display programs apart in the shell.
struct DeviceProfile {
  const char* section;            // of ExtKestrane.cfg
  const char* aboutLine;          // first line of "Keys and Status"
  const char* acceleratorPrefix;  // shown in the menus before the letter
};

class ExtDevice {
 public:
  explicit ExtDevice(const DeviceProfile& profile);
  ExtDevice(const ExtDevice&) = delete;
  ExtDevice& operator=(const ExtDevice&) = delete;
  virtual ~ExtDevice();

  // Reads the settings, creates and shows the window, starts the poll.
  virtual bool Create(const char* windowClassName, const char* titleBase, int alwaysOnTopItem);
  virtual bool IsReady() const;
  virtual void SaveSettings();
  virtual void OnConnectCommand();
  // The status-only poll; a face replaces it with the full one.
  virtual void OnTimer();
  // Everything the window reports arrives here first.
  virtual void DispatchPanelMessage(const PanelMessage& message);
  // Text pasted into the window (Ctrl+V, the middle button on X11); a face
  // types it into the scratchpad.
  virtual void OnPaste(const QString& text) {}

  // Which unit of a two-unit cockpit the display is, from now on and in
  // the settings it saves.
  void ChooseSide(common::UnitSide side);
  common::UnitSide Side() const { return settings.side; }

  void ToggleMenuBar();
  void ToggleFrame();
  void ToggleAlwaysOnTop(int itemId);

  DeviceWindow* Window() const { return window.get(); }
  const std::string& ConfigPath() const { return configPath; }
  const DisplaySettings& Settings() const { return settings; }
  const QImage& BackBuffer() const { return backBuffer; }
  const QString& LastTitle() const { return lastTitle; }
  bool IsLinkOpen() const { return link.IsOpen(); }
  const exchange::Session& Link() const { return link; }
  bool IsMenuBarVisible() const { return settings.menuVisible != 0; }
  bool IsAlwaysOnTop() const { return settings.alwaysOnTop != 0; }

 protected:
  // "<title base> - <status word>", set only when it changes.
  void ShowStatus(const char* statusWord);
  void Invalidate();
  // A still screen is polled a few times a second instead of at the set
  // rate; anything that happens brings the set rate back at once.
  void PacePoll(bool somethingHappened);

  DeviceProfile profile;
  std::unique_ptr<DeviceWindow> window;
  QString titleBase;
  QString lastTitle;
  bool ready = true;
  int connectMarker = 0;
  exchange::PollPace pace;
  DisplaySettings settings;
  int lastClientWidth = -1;
  int lastClientHeight = -1;
  QImage backBuffer;
  std::string configPath;
  exchange::Session link{{.sayRefusals = true}};
  int mouseX = 0;
  int mouseY = 0;
};

}  // namespace display
