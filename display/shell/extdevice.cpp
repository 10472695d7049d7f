#include "display/shell/extdevice.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/shell/devicewindow.h"
#include "display/shell/trace.h"

namespace display {

ExtDevice::ExtDevice(const DeviceProfile& profile) : profile(profile), configPath(ConfigurationPath()) {
  Trace("Config file name is %s", configPath.c_str());
}

ExtDevice::~ExtDevice() = default;

bool ExtDevice::Create(const char* windowClassName, const char* titleBase, int alwaysOnTopItem) {
  settings = LoadSettings(configPath, profile.section);
  link.SetSide(settings.side);
  this->titleBase = QString::fromLatin1(titleBase);
  // Two windows of one program side by side: the title tells them apart.
  if (settings.side == common::UnitSide::R) this->titleBase += QStringLiteral(" (R)");
  window = std::make_unique<DeviceWindow>(*this, profile, windowClassName, this->titleBase);
  window->PlaceOuter(settings.windowPosX, settings.windowPosY, settings.windowWidth, settings.windowHeight);
  window->show();
  window->ApplyPendingOuterSize(false);
  Trace("Timer period = %d", settings.timerPeriodMs);
  if (settings.timerPeriodMs > 0) window->StartTimer(settings.timerPeriodMs);

  // The toggles start from the defaults and flip to what the file asks for.
  const DisplaySettings asRead = settings;
  settings.menuVisible = 1;
  settings.alwaysOnTop = 0;
  if (asRead.menuVisible == 0) ToggleMenuBar();
  if (asRead.alwaysOnTop != 0) ToggleAlwaysOnTop(alwaysOnTopItem);
  if (asRead.noBorder != 0) ToggleFrame();
  return true;
}

bool ExtDevice::IsReady() const { return ready; }

void ExtDevice::ChooseSide(common::UnitSide side) {
  if (side == settings.side) return;
  settings.side = side;
  settings.sideWritten = true;
  link.SetSide(side);
  titleBase = titleBase.section(QStringLiteral(" (R)"), 0, 0);
  if (side == common::UnitSide::R) titleBase += QStringLiteral(" (R)");
  lastTitle.clear();  // the next status shows the new title
  Invalidate();
}

void ExtDevice::SaveSettings() {
  if (!window) return;
  settings.noBorder = window->IsFrameless() ? 1 : 0;
  // A maximised size saved as the normal one would open the next start
  // covering the screen, no longer maximised.
  const QRect outer = window->NormalFrameGeometry();
  const WindowRect rect{outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
  if (!display::SaveSettings(configPath, profile.section, settings, rect)) {
    // The user would otherwise find the window back in its old place with
    // no idea why.
    std::fprintf(stderr, "%s: cannot save the settings in %s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 configPath.c_str(), std::strerror(errno));
  }
}

void ExtDevice::PacePoll(bool somethingHappened) {
  if (!window || settings.timerPeriodMs <= 0) return;
  // A key press ends the rest before the key is even taken.
  window->SetTimerPeriod(pace.Next(somethingHappened, settings.timerPeriodMs));
}

void ExtDevice::OnConnectCommand() {
  if (connectMarker == 99) connectMarker = 0;
}

void ExtDevice::OnTimer() {
  link.Poll(false);
  if (!link.IsOpen()) {
    ShowStatus(exchange::StatusWord(exchange::DisplayState::NoConnection));
  } else {
    ShowStatus(link.Gauge().status == 1 ? exchange::StatusWord(exchange::DisplayState::Operational)
                                        : exchange::StatusWord(exchange::DisplayState::Connected));
  }
}

void ExtDevice::DispatchPanelMessage(const PanelMessage& message) {
  switch (message.kind) {
    case MessageKind::Destroy: SaveSettings(); break;
    case MessageKind::Timer: OnTimer(); break;
    case MessageKind::Command:
      switch (message.command) {
        case command::ConnectFsuipc: OnConnectCommand(); break;
        case command::HideMenuBar: ToggleMenuBar(); break;
        case command::HideFrame: ToggleFrame(); break;
        case command::AlwaysOnTop: ToggleAlwaysOnTop(command::AlwaysOnTop); break;
        default: break;
      }
      break;
    default: break;
  }
}

void ExtDevice::ToggleMenuBar() {
  settings.menuVisible = settings.menuVisible ? 0 : 1;
  window->SetMenuBarVisible(settings.menuVisible != 0);
}

void ExtDevice::ToggleFrame() { window->SetFrameless(!window->IsFrameless()); }

void ExtDevice::ToggleAlwaysOnTop(int itemId) {
  settings.alwaysOnTop = settings.alwaysOnTop ? 0 : 1;
  window->SetAlwaysOnTop(settings.alwaysOnTop != 0);
  // The mark follows the state even while the menu bar is hidden, so the
  // menu never shows a stale check when it comes back.
  window->SetChecked(itemId, settings.alwaysOnTop != 0);
}

void ExtDevice::ShowStatus(const char* statusWord) {
  QString title = QStringLiteral("%1 - %2").arg(titleBase, QString::fromLatin1(statusWord));
  if (title == lastTitle) return;
  lastTitle = title;
  window->setWindowTitle(title);
  // Lets a script (or the fault suite) follow the state without a window.
  Trace("Status: %s", statusWord);
}

void ExtDevice::Invalidate() {
  if (window) window->Invalidate();
}

}  // namespace display
