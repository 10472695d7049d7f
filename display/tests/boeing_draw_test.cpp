// The Boeing face's drawing, checked on the pixels of the back buffer: the
// texts at their places and alignments, "NOT OPERATIONAL", the box marker on
// either side, the row-1 highlight and the stretched picture.
#include <QFontDatabase>
#include <QFontInfo>

#include "display/boeing/extfmc.h"
#include "display/tests/facefixture.h"
#include "faces/boeing/cdulayout.h"

namespace display::testing {
namespace {

namespace b = exchange::boeing;

const QString BoxMarker = "\x7f\x7f\x7f\x7f";

class BoeingDrawTest : public FaceTest<boeing::ExtFMC> {
 protected:
  std::unique_ptr<boeing::ExtFMC> OperationalFace(QSize client = {524, 800}) {
    return FaceTest::OperationalFace(client);
  }

  static void ExpectTextAt(const boeing::ExtFMC& face, const QString& text, bool large, QPointF at, Alignment alignment,
                           bool lineCentre) {
    ExpectInkAt(face.BackBuffer(), FontOf(face, large), text, at, {alignment, lineCentre}, IsGreen);
  }
};

TEST_F(BoeingDrawTest, FontsAreTheFaceFontOrTheFallbackAtTheirSizes) {
  ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  auto face = StartDisplay<boeing::ExtFMC>();
  const QString family = QFontDatabase::hasFamily("Orator10 BT") ? "Orator10 BT" : "DejaVu Sans Mono";
  EXPECT_EQ(QFontInfo(face->LargeFont()).family(), family);
  EXPECT_EQ(QFontInfo(face->SmallFont()).family(), family);
  EXPECT_EQ(face->LargeFont().pointSizeF(), 15);
  EXPECT_EQ(face->SmallFont().pointSizeF(), 8);
}

TEST_F(BoeingDrawTest, NotOperationalBeforeTheFirstOperationalPoll) {
  ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  auto face = StartDisplay<boeing::ExtFMC>();
  EXPECT_EQ(face->GetNativeWidth(), 524.0f);
  EXPECT_EQ(face->GetNativeHeight(), 800.0f);
  SetClientSize(*face, {524, 800});
  ExpectTextAt(*face, "NOT OPERATIONAL", true, {262, 36}, Alignment::Centre, false);
  // Nothing else on the screen.
  const QRect rows(45, 60, 438, 310);
  EXPECT_TRUE(InkBounds(face->BackBuffer(), rows, IsGreen).isEmpty());
  // The picture itself, unscaled, around the text.
  EXPECT_EQ(face->BackBuffer().pixel(262, 600), face->Picture().pixel(262, 600));
  EXPECT_EQ(face->BackBuffer().pixel(20, 300), face->Picture().pixel(20, 300));
}

TEST_F(BoeingDrawTest, OperationalScreenTextsAreAtTheirPlaces) {
  server.WriteText(exchange::Title.offset, 20, "ACT RTE 1");
  server.WriteText(b::PageNumber.offset, 10, "1/2");
  server.WriteText(uint16_t(b::DataLines + 20 * 2), 20, "KSEA");      // 3L
  server.WriteText(uint16_t(b::LabelLines + 32 * 1), 32, "ORIGIN");   // 2L label
  server.WriteText(uint16_t(b::DataLines + 20 * 9), 20, "KPDX");      // 4R
  server.WriteText(uint16_t(b::LabelLines + 32 * 11), 32, "DEST");    // 6R label
  server.WriteText(uint16_t(b::CentreLines + 20 * 4), 20, "CENTRE");  // row 5
  server.WriteText(exchange::Scratchpad.offset, 30, "HELLO");
  auto face = OperationalFace();
  ExpectTextAt(*face, "ACT RTE 1", true, {262, 36}, Alignment::Centre, false);
  ExpectTextAt(*face, "1/2", true, {390, 36}, Alignment::Near, false);
  ExpectTextAt(*face, "KSEA", true, {57, 105 + 80}, Alignment::Near, true);
  ExpectTextAt(*face, "ORIGIN", false, {67, 86 + 40}, Alignment::Near, true);
  ExpectTextAt(*face, "KPDX", true, {468, 105 + 120}, Alignment::Far, true);
  ExpectTextAt(*face, "DEST", false, {458, 86 + 200}, Alignment::Far, true);
  ExpectTextAt(*face, "CENTRE", true, {262, 105 + 160}, Alignment::Centre, true);
  ExpectTextAt(*face, "HELLO", true, {75, 338}, Alignment::Near, true);
  // "NOT OPERATIONAL" is gone; the title is the only text at the top.
  const QRect top = InkBounds(face->BackBuffer(), QRect(45, 20, 340, 35), IsGreen);
  const QRectF title = Cells(*face, 9, true, {262, 36}, Alignment::Centre, false);
  EXPECT_GE(top.left(), title.left() - 1);
  EXPECT_LE(top.right(), title.right() + 1);
}

TEST_F(BoeingDrawTest, DegreeSignIsDrawnFromItsByte) {
  server.WriteText(uint16_t(b::DataLines + 20 * 0), 20, "090\xB0");
  auto face = OperationalFace();
  ExpectTextAt(*face, QString::fromLatin1("090\xB0"), true, {57, 105}, Alignment::Near, true);
}

TEST_F(BoeingDrawTest, StretchedWindowDrawsEverythingTwiceAsWide) {
  server.WriteText(exchange::Title.offset, 20, "RTE");
  // The same title at the picture's own size, drawn by a face of its own.
  const QRect native = InkBounds(OperationalFace()->BackBuffer(), QRect(150, 20, 224, 40), IsGreen);
  ASSERT_FALSE(native.isEmpty());
  auto face = OperationalFace({1048, 800});
  const QRect ink = InkBounds(face->BackBuffer(), QRect(300, 20, 448, 40), IsGreen);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), 524, 3);
  EXPECT_NEAR(ink.width(), 2 * native.width(), 3);
  EXPECT_NEAR(ink.height(), native.height(), 1);
  // The picture fills the client area: its bottom-right corner pixel.
  EXPECT_LT(QColor(face->BackBuffer().pixel(1047, 799)).value(), 60);
}

// Four green outlines where the face measures them, empty inside.
void ExpectEntryBoxes(const boeing::ExtFMC& face, QRectF first, qreal step) {
  const QImage& image = face.BackBuffer();
  for (int k = 0; k < 4; ++k) {
    const QRectF box(first.x() + k * step, first.y(), step * 0.8, first.height());
    // Neighbouring boxes are only 0.2 step apart.
    const QRect ink = InkBounds(image, box.toAlignedRect().adjusted(-1, -1, 1, 1), IsGreen);
    EXPECT_NEAR(ink.left(), box.left(), 1.5) << "box " << k;
    EXPECT_NEAR(ink.right(), box.right(), 1.5) << "box " << k;
    EXPECT_NEAR(ink.top(), box.top(), 1.5) << "box " << k;
    EXPECT_NEAR(ink.bottom(), box.bottom(), 1.5) << "box " << k;
    EXPECT_FALSE(IsGreen(image.pixel(box.center().toPoint()))) << "box " << k;
  }
}

TEST_F(BoeingDrawTest, BoxMarkerShowsFourEntryBoxesOnEitherSide) {
  server.WriteText(uint16_t(b::DataLines + 20 * 1), 20, BoxMarker.toStdString());   // 2L
  server.WriteText(uint16_t(b::DataLines + 20 * 10), 20, BoxMarker.toStdString());  // 5R
  auto face = OperationalFace();
  const QRectF left = Cells(*face, 4, false, {57, 145}, Alignment::Near, true);
  ExpectEntryBoxes(*face, left, left.width() / 2.3);
  const QRectF right = Cells(*face, 4, false, {458, 265}, Alignment::Far, true);
  const qreal step = right.width() / 2.3;
  ExpectEntryBoxes(*face, QRectF(458 - 3.3 * step, right.y(), 0, right.height()), step);
}

TEST_F(BoeingDrawTest, MarkerBytesInsideALongerTextAreText) {
  const QString text = "AB" + BoxMarker;
  server.WriteText(uint16_t(b::DataLines + 20 * 1), 20, text.toStdString());
  auto face = OperationalFace();
  // The row is exactly the text drawn over the picture, with no boxes.
  QImage expected = face->Picture().copy();
  expected.setDotsPerMeterX(3780);
  expected.setDotsPerMeterY(3780);
  QPainter painter(&expected);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  DrawText(painter, text, face->LargeFont(), {57, 145}, {Alignment::Near, true}, QColor(20, 230, 20));
  painter.end();
  const QRect row(45, 128, 210, 34);
  EXPECT_EQ(face->BackBuffer().copy(row), expected.copy(row));
  EXPECT_FALSE(InkBounds(face->BackBuffer(), row, IsGreen).isEmpty());
}

TEST_F(BoeingDrawTest, HighlightedRowOneIsBlackOnAGreenBar) {
  server.WriteText(uint16_t(b::DataLines + 20 * 0), 20, "KSEA");   // 1L
  server.WriteText(uint16_t(b::DataLines + 20 * 1), 20, "ROW2");   // 2L
  server.WriteText(uint16_t(b::DataLines + 20 * 6), 20, "RIGHT");  // 1R
  server.Write(b::Row1Highlight.offset, "\x01");
  auto face = OperationalFace();
  const QImage& image = face->BackBuffer();
  const QRectF six = Cells(*face, 6, true, {57, 105}, Alignment::Near, true);
  const qreal barHeight = 0.7 * six.height();
  const QRectF bar(six.x(), six.y() + 0.15 * barHeight, six.width(), barHeight);
  const QRect filled = InkBounds(image, bar.toAlignedRect().adjusted(-3, -3, 3, 3), IsGreen);
  // Partly covered edge pixels are fainter than the test's green.
  EXPECT_NEAR(filled.left(), bar.left(), 1.5);
  EXPECT_NEAR(filled.right(), bar.right(), 1.5);
  EXPECT_NEAR(filled.top(), bar.top(), 1.5);
  EXPECT_NEAR(filled.bottom(), bar.bottom(), 1.5);
  // The text is black, centred in the bar.
  auto black = [](QRgb p) { return qGreen(p) < 60 && qRed(p) < 60 && qBlue(p) < 60; };
  const QRect text = InkBounds(image, bar.toAlignedRect().adjusted(1, 1, -1, -1), black);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_NEAR(text.center().x(), bar.center().x(), 2);
  // Rows below and the right side are drawn as usual.
  ExpectTextAt(*face, "ROW2", true, {57, 145}, Alignment::Near, true);
  ExpectTextAt(*face, "RIGHT", true, {468, 105}, Alignment::Far, true);

  server.Write(b::Row1Highlight.offset, std::string_view("\0", 1));
  face->OnTimer();
  face->Paint(false);
  ExpectTextAt(*face, "KSEA", true, {57, 105}, Alignment::Near, true);
}

}  // namespace
}  // namespace display::testing
