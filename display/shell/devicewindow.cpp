/*
 * Joins Qt's window to the device. ClientArea turns paint, key, mouse and wheel events into panel
 * messages and paints the device's back buffer. DeviceWindow owns the menus, the Alt accelerators
 * and the poll timer that sends Timer messages, and it carries out the window operations the
 * device asks for. Menus, shortcuts and key presses all reach RunCommand, which sends each command
 * to the device before handling the dialog and Exit itself. An outer size stays pending until the
 * frame is known, and frame margins are remembered while the window is normal.
 */
#include "display/shell/devicewindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>

#include "display/shell/extdevice.h"
#include "display/shell/keysdialog.h"
#include "display/shell/screenplacement.h"
#include "display/shell/virtualkeys.h"

namespace display {

namespace {

// Maps a Qt key, taken with Alt alone, to a menu command id.
struct Accelerator {
  Qt::Key key;
  int commandId;
};

// Alt with the letter or sign as typed: Shift changes a letter, so it is not
// allowed there; "?" needs it.
constexpr Accelerator Accelerators[] = {
    {Qt::Key_C, command::ConnectFsuipc},     {Qt::Key_M, command::HideMenuBar},
    {Qt::Key_F, command::HideFrame},         {Qt::Key_S, command::ShowClickSpots},
    {Qt::Key_W, command::RatioByWidth},      {Qt::Key_H, command::RatioByHeight},
    {Qt::Key_I, command::InitialSize},       {Qt::Key_A, command::AlwaysOnTop},
    {Qt::Key_Slash, command::KeysAndStatus}, {Qt::Key_Question, command::KeysAndStatus},
};

}  // namespace

ClientArea::ClientArea(ExtDevice& device, QWidget* parent) : QWidget(parent), device_(device) {
  // Mouse tracking makes moves arrive with no button held, so the device gets MouseMove messages
  // all the time; strong focus lets the area take key presses.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every paint covers the whole area from the back buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ClientArea::event(QEvent* event) {
  // The accelerators come before the menu bar's own Alt mnemonics (File and
  // Help would otherwise take Alt+F and Alt+H).
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override stops Qt's shortcut matching, so the key arrives as a key press and
    // keyPressEvent runs the command once.
    if (DeviceWindow::AcceleratorCommand(key->key(), key->modifiers()) != 0) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void ClientArea::paintEvent(QPaintEvent*) {
  // Not while painting: the window may resize.
  auto* frame = static_cast<DeviceWindow*>(window());
  if (frame->HasPendingOuterSize()) {
    // Queued so the resize runs after this paint returns. Passing true treats the window as on
    // screen, so a frame that still measures zero counts as none and the pending size is dropped.
    QMetaObject::invokeMethod(
        frame, [frame] { frame->ApplyPendingOuterSize(true); }, Qt::QueuedConnection);
  }
  // The device gets Paint before the back buffer is copied, so whatever it draws into the buffer
  // in answer shows in this paint.
  device_.DispatchPanelMessage({MessageKind::Paint});
  QPainter painter(this);
  const QImage& buffer = device_.BackBuffer();
  // With WA_OpaquePaintEvent no background is drawn for us, so a missing buffer must still be
  // covered by filling the area.
  if (buffer.isNull()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  painter.drawImage(0, 0, buffer);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
  // Paste is checked first, so the platform's paste keys send the clipboard text to OnPaste rather
  // than a key to the face.
  if (event->matches(QKeySequence::Paste)) {
    device_.OnPaste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    return;
  }
  if (int commandId = DeviceWindow::AcceleratorCommand(event->key(), event->modifiers())) {
    static_cast<DeviceWindow*>(window())->RunCommand(commandId);
    return;
  }
  // A key without a virtual key still reaches the face, which traces it
  // before it ignores it.
  const int code = vk::FromKeyEvent(*event);
  // Any press with Alt, and F10 with or without it, goes as SysKeyDown; the rest go as KeyDown
  // with the virtual key code.
  const bool system = (event->modifiers() & Qt::AltModifier) || code == vk::F10;
  device_.DispatchPanelMessage({system ? MessageKind::SysKeyDown : MessageKind::KeyDown, code});
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  PanelMessage message{MessageKind::MouseMove};
  message.x = at.x();
  message.y = at.y();
  device_.DispatchPanelMessage(message);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Button messages carry no position; only MouseMove sets x and y.
    device_.DispatchPanelMessage({MessageKind::LeftButtonUp});
  } else if (event->button() == Qt::RightButton) {
    device_.DispatchPanelMessage({MessageKind::RightButtonUp});
  } else if (event->button() == Qt::MiddleButton) {
    // X11's primary selection; elsewhere the clipboard.
    QClipboard* clipboard = QGuiApplication::clipboard();
    device_.OnPaste(clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard));
  }
}

void ClientArea::wheelEvent(QWheelEvent* event) {
  PanelMessage message{MessageKind::MouseWheel};
  // The vertical angle delta is positive when the wheel turns away from the user, commonly 120 per
  // notch; a purely horizontal scroll gives 0 and sends nothing.
  message.wheelDelta = event->angleDelta().y();
  if (message.wheelDelta != 0) device_.DispatchPanelMessage(message);
}

DeviceWindow::DeviceWindow(ExtDevice& device, const DeviceProfile& profile, const char* windowClassName,
                           const QString& title)
    : device_(device), client_(new ClientArea(device, this)), aboutLine_(QString::fromLatin1(profile.aboutLine)) {
  setObjectName(QString::fromLatin1(windowClassName));
  setWindowTitle(title);
  setCentralWidget(client_);
  client_->setFocus();
  BuildMenus(profile);
  // The timer is not started here; each timeout after StartTimer becomes a Timer message.
  QObject::connect(&timer_, &QTimer::timeout, [this] { device_.DispatchPanelMessage({MessageKind::Timer}); });
}

QAction* DeviceWindow::AddCommand(QMenu* menu, int commandId, const QString& text, const QString& accelerator,
                                  const QList<QKeySequence>& shortcuts) {
  // A tab in the text makes the menu show our accelerator text, not Qt's.
  QAction* action = menu->addAction(accelerator.isEmpty() ? text : text + '\t' + accelerator);
  action->setShortcuts(shortcuts);
  // On the window too, so the accelerators work while the menu bar is hidden.
  addAction(action);
  QObject::connect(action, &QAction::triggered, [this, commandId] { RunCommand(commandId); });
  // actions_ lets SetChecked and IsChecked reach an action by command id; a second action with the
  // same id would replace the first in the map.
  actions_.insert(commandId, action);
  return action;
}

void DeviceWindow::BuildMenus(const DeviceProfile& profile) {
  // The profile's prefix is only the text shown in the menus; the working shortcuts are always Alt
  // with the key.
  const QString prefix = QString::fromLatin1(profile.acceleratorPrefix);
  auto accel = [&](const char* letter) { return prefix + QString::fromLatin1(letter); };
  auto alt = [](Qt::Key key) { return QList<QKeySequence>{QKeySequence(Qt::ALT | key)}; };

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddCommand(file, command::ConnectFsuipc, "Connect FSUIPC", accel("C"), alt(Qt::Key_C));
  file->addSeparator();
  AddCommand(file, command::Exit, "E&xit", {}, {});

  QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
  AddCommand(view, command::HideMenuBar, "Hide Menu Bar", accel("M"), alt(Qt::Key_M));
  AddCommand(view, command::HideFrame, "Hide Frame", accel("F"), alt(Qt::Key_F));
  AddCommand(view, command::ShowClickSpots, "Show Click Spots", accel("S"), alt(Qt::Key_S))->setCheckable(true);
  QMenu* ratio = view->addMenu(QStringLiteral("Reset Ratio"));
  AddCommand(ratio, command::RatioByWidth, "By Width", accel("W"), alt(Qt::Key_W));
  AddCommand(ratio, command::RatioByHeight, "By Height", accel("H"), alt(Qt::Key_H));
  AddCommand(view, command::InitialSize, "Initial Size", accel("I"), alt(Qt::Key_I));
  AddCommand(view, command::AlwaysOnTop, "Always on top", accel("A"), alt(Qt::Key_A))->setCheckable(true);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  // Both Alt+/ and Alt+? are bound, since the same key may report Key_Slash or Key_Question
  // depending on Shift and the layout.
  AddCommand(help, command::KeysAndStatus, "Keys and Status...", accel("?"),
             {QKeySequence(Qt::ALT | Qt::Key_Slash), QKeySequence(Qt::ALT | Qt::Key_Question)});
}

// Keypad and other modifiers are masked off, then only Alt alone matches, with Alt+Shift allowed
// just for Key_Question. Alt+C gives ConnectFsuipc, while Ctrl+Alt+C and Alt+Shift+C give 0.
int DeviceWindow::AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier);
  for (const Accelerator& accelerator : Accelerators) {
    if (accelerator.key != qtKey) continue;
    const bool shiftAllowed = qtKey == Qt::Key_Question;
    if (held == Qt::AltModifier || (shiftAllowed && held == (Qt::AltModifier | Qt::ShiftModifier))) {
      return accelerator.commandId;
    }
  }
  return 0;
}

void DeviceWindow::RunCommand(int commandId) {
  PanelMessage message{MessageKind::Command};
  message.command = commandId;
  device_.DispatchPanelMessage(message);
  // The device sees every command first, these two included. The dialog is modal and deleted once
  // it closes. Exit saves settings before close(), so the Destroy message sent by closeEvent
  // follows the save.
  if (commandId == command::KeysAndStatus) {
    QDialog* dialog = CreateKeysDialog();
    dialog->exec();
    delete dialog;
  } else if (commandId == command::Exit) {
    device_.SaveSettings();
    close();
  }
}

QDialog* DeviceWindow::CreateKeysDialog() {
  // The status text is fetched through the lambda whenever the dialog asks, and a side picked in
  // the dialog goes straight to the device.
  return display::CreateKeysDialog(
      this, aboutLine_, windowIcon(), [this] { return QString::fromStdString(device_.Link().StatusText()); },
      device_.Side(), [this](common::UnitSide side) { device_.ChooseSide(side); });
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
  // The timer stops before Destroy, so no Timer message reaches the device after it.
  timer_.stop();
  device_.DispatchPanelMessage({MessageKind::Destroy});
  event->accept();
}

void DeviceWindow::PlaceOuter(int x, int y, int width, int height) {
  // With the default position the window manager places the window; otherwise OnScreenPlace fits
  // the rectangle to the screens' available areas and may change its size too.
  if (x != DefaultWindowPosition) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
    const QRect place = OnScreenPlace(QRect(x, y, width, height), screens);
    x = place.x();
    y = place.y();
    width = place.width();
    height = place.height();
    move(x, y);
  }
  resize(width, height);
  // resize() just set the inner size to the outer size, too large by the frame; the pending size
  // lets ApplyPendingOuterSize correct that once the frame is known.
  pendingOuterSize_ = QSize(width, height);
}

void DeviceWindow::ApplyPendingOuterSize(bool exposed) {
  if (!pendingOuterSize_.isValid()) return;
  // The frame is the outer size minus the inner size: a pending 400×300 with an 8×31 frame resizes
  // the window to 392×269.
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() > 0 || frame.height() > 0) {
    resize(pendingOuterSize_ - frame);
  } else if (!exposed) {
    return;  // the frame may still come
  }
  pendingOuterSize_ = QSize();
}

void DeviceWindow::ResizeOuter(int width, int height) {
  // Clearing the pending size keeps a later paint from undoing this resize.
  pendingOuterSize_ = QSize();
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(width - frame.width(), height - frame.height());
}

QSize DeviceWindow::ClientSize() const { return client_->size(); }

bool DeviceWindow::IsEnlarged() const { return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }

QRect DeviceWindow::NormalFrameGeometry() const {
  if (!IsEnlarged()) return frameGeometry();
  // A maximised or full-screen window may have lost its frame, so the margins saved while it was
  // normal are added to its normal geometry.
  return normalGeometry().marginsAdded(normalFrameMargins_);
}

void DeviceWindow::RememberFrameMargins() {
  // Margins are taken only from a normal window, so an enlarged or minimised state never
  // overwrites them.
  if (IsEnlarged() || (windowState() & Qt::WindowMinimized)) return;
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  normalFrameMargins_ = QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                                 frame.bottom() - inner.bottom());
}

void DeviceWindow::moveEvent(QMoveEvent* event) {
  RememberFrameMargins();
  QMainWindow::moveEvent(event);
}

void DeviceWindow::resizeEvent(QResizeEvent* event) {
  RememberFrameMargins();
  QMainWindow::resizeEvent(event);
}

void DeviceWindow::StartTimer(int periodMs) { timer_.start(periodMs); }

void DeviceWindow::SetMenuBarVisible(bool visible) { menuBar()->setVisible(visible); }

void DeviceWindow::ChangeFlags(Qt::WindowType flag, bool on) {
  // Changing a window flag hides the window; it keeps its place and size.
  const QRect place = geometry();
  const bool visible = isVisible();
  setWindowFlag(flag, on);
  // The geometry is put back and the window shown again only if it was visible, so toggling a flag
  // neither moves nor reveals it.
  setGeometry(place);
  if (visible) show();
  // Focus returns to the client so key presses keep reaching the face.
  client_->setFocus();
}

void DeviceWindow::SetFrameless(bool frameless) { ChangeFlags(Qt::FramelessWindowHint, frameless); }

bool DeviceWindow::IsFrameless() const { return windowFlags() & Qt::FramelessWindowHint; }

void DeviceWindow::SetAlwaysOnTop(bool onTop) { ChangeFlags(Qt::WindowStaysOnTopHint, onTop); }

void DeviceWindow::SetChecked(int commandId, bool checked) {
  // An unknown id is ignored, because value() gives a null action for it.
  if (QAction* action = actions_.value(commandId)) action->setChecked(checked);
}

bool DeviceWindow::IsChecked(int commandId) const {
  QAction* action = actions_.value(commandId);
  return action != nullptr && action->isChecked();
}

void DeviceWindow::SetHandCursor(bool hand) {
  if (hand) {
    client_->setCursor(Qt::PointingHandCursor);
  } else {
    client_->unsetCursor();
  }
}

// update() only schedules a paint, so several calls before the next paint give one paintEvent.
void DeviceWindow::Invalidate() { client_->update(); }

}  // namespace display
