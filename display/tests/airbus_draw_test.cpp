// The Airbus face's drawing, checked on the pixels of the back buffer: texts
// at their places in their line colours, "NOT OPERATIONAL" in amber, the
// entry boxes of a right data line, the scroll indicators, and the page
// number that is never shown.
#include <QFontDatabase>
#include <QFontInfo>

#include "display/airbus/extfmc.h"
#include "display/tests/facefixture.h"
#include "faces/airbus/mcdulayout.h"

namespace display::testing {
namespace {

namespace a = exchange::airbus;

const QColor Green(0, 255, 0), White(255, 255, 255), Cyan(0, 255, 255), Amber(255, 150, 20), Magenta(255, 0, 255);

// A text pixel of this colour over the dark display: bright, and its
// channels in the colour's proportions (anti-aliased edges included).
auto InkOf(const QColor& colour) {
  return [colour](QRgb pixel) {
    const int top = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    if (top < 110) return false;
    const int colourTop = std::max({colour.red(), colour.green(), colour.blue()});
    const auto near = [&](int channel, int colourChannel) {
      return std::abs(double(channel) / top - double(colourChannel) / colourTop) < 0.3;
    };
    return near(qRed(pixel), colour.red()) && near(qGreen(pixel), colour.green()) && near(qBlue(pixel), colour.blue());
  };
}

auto AnyInk() {
  return [](QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 110; };
}

class AirbusDrawTest : public FaceTest<airbus::ExtFMC> {
 protected:
  std::unique_ptr<airbus::ExtFMC> OperationalFace(QSize client = {361, 567}) {
    return FaceTest::OperationalFace(client);
  }

  // The text's ink, in its colour, where its anchor and alignment put it.
  static void ExpectTextAt(const airbus::ExtFMC& face, const QString& text, bool large, QPointF at, Alignment alignment,
                           bool lineCentre, const QColor& colour) {
    ExpectInkAt(face.BackBuffer(), FontOf(face, large), text, at, {alignment, lineCentre}, InkOf(colour));
  }

  static uint16_t Data(int i) { return uint16_t(a::DataLines + 20 * i); }
  static uint16_t Label(int i) { return uint16_t(a::LabelLines + 32 * i); }
  void Colours(uint16_t base, int i, uint8_t code) { server.Write(uint16_t(base + i), std::string(1, char(code))); }
};

// The display area, inside the glass.
const QRect Glass(airbus::ScreenArea.x + 2, airbus::ScreenArea.y + 2, airbus::ScreenArea.width - 4,
                  airbus::ScreenArea.height - 4);

TEST_F(AirbusDrawTest, FontsAreTheFaceFontOrAFixedPitchFallbackAtTheirSizes) {
  ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  auto face = StartDisplay<airbus::ExtFMC>();
  const bool faceFont = QFontDatabase::hasFamily("Airbus FMGS MCDU");
  for (const QFont* font : {&face->LargeFont(), &face->SmallFont()}) {
    const QFontInfo info(*font);
    EXPECT_EQ(info.family(), faceFont ? "Airbus FMGS MCDU" : "DejaVu Sans Mono");
    if (!faceFont) {
      EXPECT_TRUE(info.fixedPitch());
    }
  }
  EXPECT_EQ(face->LargeFont().pointSizeF(), 12);
  EXPECT_EQ(face->SmallFont().pointSizeF(), 6);
}

TEST_F(AirbusDrawTest, NotOperationalInAmberBeforeTheFirstOperationalPoll) {
  ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  auto face = StartDisplay<airbus::ExtFMC>();
  EXPECT_EQ(face->GetNativeWidth(), 361.0f);
  EXPECT_EQ(face->GetNativeHeight(), 567.0f);
  SetClientSize(*face, {361, 567});
  ExpectTextAt(*face, "NOT OPERATIONAL", true, {180, 50}, Alignment::Centre, false, Amber);
  const QRectF text = Cells(*face, 15, true, {180, 50}, Alignment::Centre, false);
  const QRect below(Glass.left(), int(text.bottom()) + 2, Glass.width(), Glass.bottom() - int(text.bottom()) - 2);
  EXPECT_TRUE(InkBounds(face->BackBuffer(), below, AnyInk()).isEmpty());
  EXPECT_EQ(face->BackBuffer().pixel(180, 500), face->Picture().pixel(180, 500));
}

TEST_F(AirbusDrawTest, TextsAreAtTheirPlacesInTheirLineColours) {
  server.WriteText(exchange::Title.offset, 20, "INIT");
  server.WriteText(Data(0), 20, "KSEA/KPDX");  // 1L
  Colours(a::DataColours, 0, 2);
  server.WriteText(Label(2), 32, "FLT NBR");  // 3L label
  Colours(a::LabelColours, 2, 3);
  server.WriteText(Data(9), 20, "ALIGN IRS>");  // 4R
  Colours(a::DataColours, 9, 4);
  server.WriteText(Label(11), 32, "TROPO");  // 6R label
  Colours(a::LabelColours, 11, 0);
  server.WriteText(Data(4), 20, "WIND");  // 5L, white
  Colours(a::DataColours, 4, 1);
  server.WriteText(exchange::Scratchpad.offset, 30, "HELLO");
  auto face = OperationalFace();
  ExpectTextAt(*face, "INIT", true, {180, 37}, Alignment::Centre, false, White);
  ExpectTextAt(*face, "KSEA/KPDX", true, {58, 81}, Alignment::Near, true, Cyan);
  ExpectTextAt(*face, "FLT NBR", false, {58, 68 + 56}, Alignment::Near, true, Amber);
  ExpectTextAt(*face, "ALIGN IRS>", true, {305, 81 + 84}, Alignment::Far, true, Magenta);
  ExpectTextAt(*face, "TROPO", false, {305, 68 + 140}, Alignment::Far, true, Green);
  ExpectTextAt(*face, "WIND", true, {58, 81 + 112}, Alignment::Near, true, White);
  ExpectTextAt(*face, "HELLO", true, {55, 237}, Alignment::Near, true, White);
}

TEST_F(AirbusDrawTest, AnUnknownColourCodeIsDrawnGreen) {
  server.WriteText(Data(3), 20, "SEVEN");
  Colours(a::DataColours, 3, 7);
  auto face = OperationalFace();
  ExpectTextAt(*face, "SEVEN", true, {58, 81 + 84}, Alignment::Near, true, Green);
}

TEST_F(AirbusDrawTest, PageNumberIsNeverDrawn) {
  // Where the Boeing layout has it; the reader copies it in both layouts.
  server.WriteText(exchange::boeing::PageNumber.offset, exchange::boeing::PageNumber.width, "1/2");
  auto face = OperationalFace();
  ASSERT_EQ(exchange::FieldText(face->Screen().pageNumber), "1/2");
  // Nothing else is published: the display area is the bare picture.
  EXPECT_EQ(face->BackBuffer().copy(Glass), face->Picture().copy(Glass));
}

// Nine cells from the left edge of the right-aligned marker: a box outline
// in each but the fifth, which holds an amber slash.
TEST_F(AirbusDrawTest, RightBoxMarkerShowsAmberBoxesAndASlash) {
  server.WriteText(Data(8), 20, "OOOO/OOOO");  // 3R
  Colours(a::DataColours, 8, 0);
  auto face = OperationalFace();
  const QImage& image = face->BackBuffer();
  const float dataY = 81 + 56;
  const QRectF whole = Cells(*face, 9, true, {305, dataY}, Alignment::Far, true);
  qreal x = whole.left();
  for (int k = 0; k < 9; ++k) {
    const QRectF cell = Cells(*face, 1, true, {float(x), dataY}, Alignment::Near, true);
    const QRectF box(cell.x() + 0.22 * cell.width(), cell.y() + 0.1 * cell.height(), 0.56 * cell.width(),
                     0.8 * cell.height());
    // The boxes stand less than a pixel apart: only the first one's left
    // edge is looked for outside its box.
    const QRect ink = InkBounds(image, box.toAlignedRect().adjusted(k == 0 ? -1 : 0, -1, 0, 1), InkOf(Amber));
    ASSERT_FALSE(ink.isEmpty()) << "cell " << k;
    if (k == 4) {
      // A slash: tall, and its ink runs from bottom left to top right.
      EXPECT_GT(ink.height(), 0.6 * box.height());
      const QRect top = InkBounds(image, QRect(ink.left(), ink.top(), ink.width(), 2), InkOf(Amber));
      const QRect bottom = InkBounds(image, QRect(ink.left(), ink.bottom() - 1, ink.width(), 2), InkOf(Amber));
      EXPECT_GT(top.center().x(), bottom.center().x());
    } else {
      if (k == 0) {
        EXPECT_NEAR(ink.left(), box.left(), 1.5);
      }
      EXPECT_NEAR(ink.right(), box.right(), 1.5) << "cell " << k;
      EXPECT_NEAR(ink.top(), box.top(), 1.5) << "cell " << k;
      EXPECT_NEAR(ink.bottom(), box.bottom(), 1.5) << "cell " << k;
      EXPECT_FALSE(InkOf(Amber)(image.pixel(box.center().toPoint()))) << "cell " << k;
    }
    x += 1.15 * box.width();
  }
  // No green: the marker is not drawn as text.
  EXPECT_TRUE(InkBounds(image, whole.toAlignedRect(), InkOf(Green)).isEmpty());
}

TEST_F(AirbusDrawTest, LeftBoxMarkerIsTextInItsLineColour) {
  server.WriteText(Data(2), 20, "OOOO/OOOO");  // 3L
  Colours(a::DataColours, 2, 2);
  auto face = OperationalFace();
  QImage expected = face->Picture().copy();
  expected.setDotsPerMeterX(3780);
  expected.setDotsPerMeterY(3780);
  QPainter painter(&expected);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  DrawText(painter, "OOOO/OOOO", face->LargeFont(), {58, 81 + 56}, {Alignment::Near, true}, Cyan);
  painter.end();
  const QRect row(Glass.left(), 81 + 56 - 12, Glass.width(), 24);
  EXPECT_EQ(face->BackBuffer().copy(row), expected.copy(row));
  EXPECT_TRUE(InkBounds(face->BackBuffer(), row, InkOf(Amber)).isEmpty());
}

TEST_F(AirbusDrawTest, ScrollIndicatorsAreArrowsRightOfTheScratchpad) {
  struct Case {
    bool below, above;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    server.Write(a::MoreBelow.offset, std::string(1, char(c.below)));
    server.Write(a::MoreAbove.offset, std::string(1, char(c.above)));
    auto face = OperationalFace();
    const QImage& image = face->BackBuffer();
    for (bool down : {true, false}) {
      const QPointF at = down ? QPointF(288, 245) : QPointF(298, 245);
      const QRectF box = Cells(*face, 1, true, at, Alignment::Centre, false);
      const QRect ink = InkBounds(image, box.toAlignedRect(), InkOf(White));
      const std::string name =
          std::string(down ? "more below" : "more above") + (c.below ? " B" : "") + (c.above ? " A" : "");
      if (down ? !c.below : !c.above) {
        EXPECT_TRUE(ink.isEmpty()) << name;
        continue;
      }
      ASSERT_FALSE(ink.isEmpty()) << name;
      EXPECT_NEAR(ink.center().x(), at.x(), 1.5) << name;
      // An arrow: its head, the widest part, points down for more below.
      auto width = [&](int y) {
        const QRect r = InkBounds(image, QRect(ink.left(), y, ink.width(), 1), InkOf(White));
        return r.isEmpty() ? 0 : r.width();
      };
      const int quarter = ink.height() / 4;
      const int nearTop = width(ink.top() + quarter), nearBottom = width(ink.bottom() - quarter);
      if (down) {
        EXPECT_GT(nearBottom, nearTop) << name;
      } else {
        EXPECT_GT(nearTop, nearBottom) << name;
      }
    }
  }
}

TEST_F(AirbusDrawTest, StretchedWindowDrawsEverythingTwiceAsLarge) {
  server.WriteText(exchange::Title.offset, 20, "F-PLN");
  // The same title at the picture's own size, drawn by a face of its own.
  const QRect native = InkBounds(OperationalFace()->BackBuffer(), QRect(50, 20, 260, 40), InkOf(White));
  ASSERT_FALSE(native.isEmpty());
  auto face = OperationalFace({722, 1134});
  const QRect ink = InkBounds(face->BackBuffer(), QRect(100, 40, 520, 80), InkOf(White));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), 360, 3);
  EXPECT_NEAR(ink.width(), 2 * native.width(), 3);
  EXPECT_NEAR(ink.height(), 2 * native.height(), 3);
}

}  // namespace
}  // namespace display::testing
