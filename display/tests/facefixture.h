// A Boeing display as a user starts it, its poll timer stopped so a test
// decides when a poll happens, and its client area at a chosen size.
#pragma once

#include <QMenuBar>
#include <QTest>
#include <memory>

#include "display/boeing/extfmc.h"
#include "display/shell/devicewindow.h"
#include "display/tests/displaytest.h"

namespace display::testing {

inline std::unique_ptr<boeing::ExtFMC> StartBoeingDisplay() {
  auto face = std::make_unique<boeing::ExtFMC>();
  EXPECT_TRUE(face->Create("EXTFMC", "Kestrane (Boeing)", command::AlwaysOnTop));
  face->Window()->StopTimer();
  return face;
}

// The client point of a picture point at the panel's current scale.
inline QPoint ToClient(const ExtPanel& panel, float x, float y) {
  return QPoint(int(x * panel.ScaleX()), int(y * panel.ScaleY()));
}

inline void Click(ExtPanel& panel, QPoint at) {
  QWidget* client = panel.Window()->Client();
  MoveMouse(client, at);
  QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace display::testing
