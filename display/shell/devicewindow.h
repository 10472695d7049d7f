// The display's top-level window: menu bar, accelerators, poll timer and the
// client area that shows the back buffer. It turns Qt's events into panel
// messages for the device and does what the device asks of a window.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QTimer>

#include "display/shell/panelmessage.h"

class QAction;
class QDialog;

namespace display {

class ExtDevice;
struct DeviceProfile;

class ClientArea : public QWidget {
 public:
  ClientArea(ExtDevice& device, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ExtDevice& device_;
};

class DeviceWindow : public QMainWindow {
 public:
  DeviceWindow(ExtDevice& device, const DeviceProfile& profile, const char* windowClassName, const QString& title);

  // Outer (frame) position and size; the position is left to the window
  // manager when x is the default position.
  void PlaceOuter(int x, int y, int width, int height);
  // Makes the outer size (frame included) width x height, keeping the place.
  void ResizeOuter(int width, int height);
  QSize ClientSize() const;
  // The outer place and size the window has when shown normal, also while
  // it is maximised or full screen.
  QRect NormalFrameGeometry() const;
  QWidget* Client() const { return client_; }

  void StartTimer(int periodMs);
  void StopTimer() { timer_.stop(); }
  // Changes the period of a running poll; a stopped one stays stopped.
  void SetTimerPeriod(int periodMs) {
    if (timer_.isActive() && timer_.interval() != periodMs) timer_.start(periodMs);
  }
  int TimerPeriod() const { return timer_.interval(); }
  void SetMenuBarVisible(bool visible);
  void SetFrameless(bool frameless);
  bool IsFrameless() const;
  void SetAlwaysOnTop(bool onTop);
  void SetChecked(int commandId, bool checked);
  bool IsChecked(int commandId) const;
  void SetHandCursor(bool hand);
  void Invalidate();

  // The window procedure's own commands: the dialog and Exit.
  void RunCommand(int commandId);
  // The accelerator a key press stands for, or 0.
  static int AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers);
  QDialog* CreateKeysDialog();

  // The frame's size is known only once the window manager has framed the
  // window; the outer size asked for at start is applied as soon as it is
  // (at the latest when the window is first shown on screen), so a saved
  // size does not grow by the frame at every start.
  void ApplyPendingOuterSize(bool exposed);
  bool HasPendingOuterSize() const { return pendingOuterSize_.isValid(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus(const DeviceProfile& profile);
  QAction* AddCommand(QMenu* menu, int commandId, const QString& text, const QString& accelerator,
                      const QList<QKeySequence>& shortcuts);
  void ChangeFlags(Qt::WindowType flag, bool on);
  bool IsEnlarged() const;
  void RememberFrameMargins();

  ExtDevice& device_;
  ClientArea* client_;
  QTimer timer_;
  QMap<int, QAction*> actions_;
  QString aboutLine_;
  QSize pendingOuterSize_;
  // The frame around the window while it was last shown normal: a maximised
  // window may have none.
  QMargins normalFrameMargins_;
};

}  // namespace display
