// A display of either face as a user starts it, its poll timer stopped so a
// test decides when a poll happens, and its client area at a chosen size;
// against a real offset server whose key bytes a test reads back.
#pragma once

#include <QMenuBar>
#include <QTest>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "common/testing/waituntil.h"
#include "display/shell/devicewindow.h"
#include "display/shell/extface.h"
#include "display/tests/displaytest.h"
#include "platform/exchange/keys.h"
#include "sim/offsets/tests/runningserver.h"

namespace display::testing {

using offsets::testing::RunningServer;

template <class Face>
std::unique_ptr<Face> StartDisplay() {
  auto face = std::make_unique<Face>();
  EXPECT_TRUE(face->Create(Face::WindowClassName, Face::TitleBase, command::AlwaysOnTop));
  face->Window()->StopTimer();
  return face;
}

// The client point of a picture point at the panel's current scale.
inline QPoint ToClient(const ExtPanel& panel, float x, float y) {
  return QPoint(int(x * panel.ScaleX()), int(y * panel.ScaleY()));
}

// Polls until the title is `title`. The link may need a poll to open, and
// reopening it waits out the link's back-off (at most 4 s, longer the slower
// the failed call was), so the wait ends with the title, within a bound well
// beyond that.
inline void PollUntilTitle(ExtDevice& face, const QString& title) {
  common::testing::WaitUntil(
      [&] {
        if (face.LastTitle() == title) return true;
        face.OnTimer();
        return face.LastTitle() == title;
      },
      std::chrono::seconds(15), std::chrono::milliseconds(5));
  EXPECT_EQ(face.LastTitle(), title);
}

inline void Click(ExtPanel& panel, QPoint at) {
  QWidget* client = panel.Window()->Client();
  MoveMouse(client, at);
  QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, at);
}

// {offset, value} of each press a display sent that the gauge has not taken.
using Presses = std::vector<std::pair<uint16_t, uint8_t>>;

inline Presses Pressed(const RunningServer& server) { return server.RingPresses(); }

// The key text at a press: a table case's name.
inline std::string KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  return QKeySequence(key | modifiers).toString().toStdString();
}

template <class Face>
class FaceTest : public DisplayTest {
 protected:
  // Started, sized and polled until its gauge is operational.
  std::unique_ptr<Face> OperationalFace(QSize client) {
    auto face = StartDisplay<Face>();
    server.SetGauge(exchange::GaugeIdOf(face->Layout().layout), 1);
    SetClientSize(*face, client);
    for (int i = 0; i < 3 && !face->IsOperational(); ++i) face->OnTimer();
    EXPECT_TRUE(face->IsOperational());
    face->Paint(false);
    return face;
  }

  Presses Pressed(const Face&) const { return testing::Pressed(server); }
  void ClearKeys(const Face&) { server.TakeRingPresses(); }
  // The gauge takes the keys, and the display's poll sees that it did.
  void GaugeTakesKeys(Face& face) {
    ClearKeys(face);
    face.OnTimer();
  }
  // What the gauge takes, as typed characters ('?' for a flag), taking the
  // keys for up to `steps` polls.
  std::string TakeTyped(Face& face, int steps) {
    const uint16_t typedChar = exchange::TypedCharOffset(face.Layout().layout);
    std::string taken;
    for (int step = 0; step < steps && face.Link().KeysPending() > 0; ++step) {
      for (auto [offset, value] : Pressed(face)) taken += offset == typedChar ? char(value) : '?';
      GaugeTakesKeys(face);
    }
    return taken;
  }

  // The cells a text takes in the face's fixed-pitch font, placed at its
  // anchor as its alignment says. Worked out from the font's cell (the
  // advance of 'M' and the line spacing), not with the measuring the faces
  // draw by, so a fault there shows as ink away from this box.
  static QRectF CellBox(const QImage& device, const QFont& font, qsizetype cells, QPointF at, TextFormat format) {
    const QFontMetricsF metrics(font, &device);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('M')) * qreal(cells);
    const qreal height = metrics.lineSpacing();
    const qreal left = format.alignment == Alignment::Near  ? at.x()
                       : format.alignment == Alignment::Far ? at.x() - width
                                                            : at.x() - width / 2;
    const qreal top = format.lineCentre ? at.y() - height / 2 : at.y();
    return {left, top, width, height};
  }

  static const QFont& FontOf(const Face& face, bool large) { return large ? face.LargeFont() : face.SmallFont(); }
  // The box of `cells` character cells of the face's font at an anchor.
  static QRectF Cells(const Face& face, qsizetype cells, bool large, QPointF at, Alignment alignment, bool lineCentre) {
    return CellBox(face.BackBuffer(), FontOf(face, large), cells, at, {alignment, lineCentre});
  }

  // The ink drawn for a text starts, ends or is centred at the anchor's x as
  // its alignment says, and sits around the anchor's y (centred on it, or
  // below it for a text placed by its top), as wide as its characters' cells.
  template <class IsInk>
  static void ExpectInkAt(const QImage& image, const QFont& font, const QString& text, QPointF at, TextFormat format,
                          IsInk isInk) {
    const QRectF cells = CellBox(image, font, text.size(), at, format);
    const QRect ink = InkBounds(image, cells.toAlignedRect().adjusted(-8, -3, 8, 3), isInk);
    const std::string name = text.toStdString();
    ASSERT_FALSE(ink.isEmpty()) << name;
    const qreal inkLeft = ink.left(), inkRight = ink.right() + 1;
    switch (format.alignment) {
      case Alignment::Near: EXPECT_NEAR(inkLeft, at.x(), 2.5) << name; break;
      case Alignment::Far: EXPECT_NEAR(inkRight, at.x(), 2.5) << name; break;
      case Alignment::Centre: EXPECT_NEAR((inkLeft + inkRight) / 2, at.x(), 2.5) << name; break;
    }
    // Glyphs have small side bearings; the ink spans most of the cells.
    EXPECT_GT(inkRight - inkLeft, cells.width() * 0.75) << name;
    EXPECT_LE(inkRight - inkLeft, cells.width() + 1) << name;
    EXPECT_GE(ink.top(), cells.top() - 1) << name;
    EXPECT_LE(ink.bottom(), cells.bottom() + 1) << name;
    if (format.lineCentre) {
      EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, at.y(), 3.5) << name;
    }
  }

  RunningServer server;
};

}  // namespace display::testing
