// What the display tests share: one offscreen application, a settings folder
// of each test's own, and the client area's pixels.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"
#include "display/shell/devicewindow.h"
#include "display/shell/extpanel.h"

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace display::testing {

inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "display_test";
  static char* argv[] = {name, nullptr};
  // Kept for the whole run: widgets of every test need it.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// Each test gets its own app-data folder, so ExtKestrane.cfg starts absent.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ::setenv("XDG_CONFIG_HOME", folder.Path().string().c_str(), 1);
  }

  std::string ConfigFile() const { return folder.File("kestrane/ExtKestrane.cfg"); }
  std::string WriteConfig(const std::string& text) const { return folder.Write("kestrane/ExtKestrane.cfg", text); }
  std::string ReadConfig() const { return common::testing::ReadFileBytes(ConfigFile()); }

  common::testing::TempFolder folder;
};

// Resizes the window so that its client area is `client`, and paints.
inline void SetClientSize(ExtPanel& panel, QSize client) {
  QCoreApplication::processEvents();
  DeviceWindow* window = panel.Window();
  const QSize decoration = window->frameGeometry().size() - window->ClientSize();
  window->ResizeOuter(client.width() + decoration.width(), client.height() + decoration.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(window->ClientSize(), client);
  panel.Paint(false);
}

// The face's green text and outlines, anti-aliased edges included.
inline bool IsGreen(QRgb pixel) {
  return qGreen(pixel) > 110 && qRed(pixel) < 110 && qBlue(pixel) < 110 && qGreen(pixel) > qRed(pixel) + 60;
}

// The smallest rectangle holding every pixel of `area` that passes the test;
// empty when none does.
template <typename Test>
QRect InkBounds(const QImage& image, QRect area, Test test) {
  area = area.intersected(image.rect());
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The mouse moved to a client point, with the buttons held.
inline void MoveMouse(QWidget* client, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent event(QEvent::MouseMove, at, client->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
  QApplication::sendEvent(client, &event);
}

// The wheel turned by one notch: away from the user for a positive delta.
inline void TurnWheel(QWidget* client, QPoint at, int delta) {
  QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &event);
}

}  // namespace display::testing
