/*
 * Paints the pieces of a unit's picture with a QPainter. Each function sets the pen, brush and
 * font it draws with rather than relying on the painter's earlier state, so order matters only
 * where pieces overlap: later ones cover earlier ones. DrawBody fills the whole canvas and so
 * comes first. Layout rectangles from the face's table become QRectF. A key cap is stacked from a
 * shadow, a rim, a gradient face and a highlight, and DrawKey and DrawBlock put a centred bold
 * label on each cap.
 */
#include "display/picture/unitdrawing.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace picture {

namespace {
const QColor PanelBlack(22, 23, 25);
const QColor KeyTop(66, 70, 76);
const QColor KeyBottom(40, 43, 47);
const QColor ScreenGlass(6, 10, 8);
}  // namespace

QRectF ToRectF(const faces::KeyRect& r) { return QRectF(r.x, r.y, r.width, r.height); }

QFont LabelFont(qreal pixelSize) {
  // DejaVu Sans is used when the font database has it; otherwise the empty family name leaves the
  // choice to the application's default font.
  const QString family = QFontDatabase::hasFamily("DejaVu Sans") ? "DejaVu Sans" : QString();
  QFont font(family);
  // The size is set in pixels, not points, so label height follows the canvas pixels directly;
  // fractional sizes are rounded half away from zero, e.g. 10.5 becomes 11.
  font.setPixelSize(int(std::lround(pixelSize)));
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QImage Canvas(int width, int height) {
  // Format_RGB32 has no alpha, and the pixels are not initialised here, so the caller must paint
  // every pixel (DrawBody fills the whole canvas).
  QImage image(width, height, QImage::Format_RGB32);
  // 3780 dots per metre times 0.0254 metres per inch gives 96.0 dots per inch.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return image;
}

void DrawKeyCap(QPainter& p, const QRectF& rect, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  // The shadow is the cap moved 2.5 pixels down and widened by half a pixel at each side and the
  // bottom; drawn first, so the rim hides all but its lower edge.
  p.drawRoundedRect(rect.translated(0, 2.5).adjusted(-0.5, 0, 0.5, 0.5), radius, radius);
  p.setBrush(QColor(24, 26, 29));
  p.drawRoundedRect(rect, radius, radius);
  QLinearGradient face(rect.topLeft(), rect.bottomLeft());
  face.setColorAt(0, KeyTop);
  face.setColorAt(1, KeyBottom);
  p.setBrush(face);
  // The face is inset 1.2 pixels at the top and sides but 1.6 at the bottom, leaving a thicker rim
  // below; its corner radius shrinks by 1 to follow the rim.
  const QRectF inner = rect.adjusted(1.2, 1.2, -1.2, -1.6);
  p.drawRoundedRect(inner, radius - 1, radius - 1);
  p.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
  // The highlight stops `radius` short of each end so it stays on the straight part of the top
  // edge: a 40-pixel-wide face with radius 5 gets a 30-pixel line.
  p.drawLine(QPointF(inner.left() + radius, inner.top() + 0.8), QPointF(inner.right() - radius, inner.top() + 0.8));
}

void DrawLabel(QPainter& p, const QRectF& rect, const QString& label, qreal pixelSize, const QColor& colour) {
  if (label.isEmpty()) return;
  p.setFont(LabelFont(pixelSize));
  p.setPen(colour);
  p.drawText(rect, Qt::AlignCenter, label);
}

void DrawKey(QPainter& p, const faces::KeyRect& spot, const char* label, qreal pixelSize, const QColor& labelColour) {
  const QRectF rect = ToRectF(spot);
  // The corner radius is a fifth of the height, at most 5: a 20-pixel key gets 4, a 30-pixel key
  // 5.
  DrawKeyCap(p, rect, std::min(5.0, rect.height() / 5));
  // Dropping the bottom pixel of the label box centres the text slightly higher, above the thicker
  // bottom rim.
  DrawLabel(p, rect.adjusted(0, 0, 0, -1), QString::fromLatin1(label), pixelSize, labelColour);
}

void DrawBlock(QPainter& p, const faces::KeyBlock& block, QSizeF keySize, qreal singlePixelSize, qreal wordPixelSize) {
  // The block's rectangle is split evenly into cells, and fixed-size keys are centred in them. A
  // 200-wide block of 4 columns has 50-wide cells, so a 40-wide key sits 5 pixels in from each
  // side of its cell.
  const qreal cellWidth = qreal(block.rect.width) / block.columns;
  const qreal cellHeight = qreal(block.rect.height) / block.rows;
  for (int row = 0; row < block.rows; ++row) {
    for (int column = 0; column < block.columns; ++column) {
      const QRectF cell(block.rect.x + column * cellWidth, block.rect.y + row * cellHeight, cellWidth, cellHeight);
      const QRectF key(cell.center().x() - keySize.width() / 2, cell.center().y() - keySize.height() / 2,
                       keySize.width(), keySize.height());
      DrawKeyCap(p, key, std::min(6.0, keySize.height() / 6));
      // Labels are read row by row: row 1, column 2 of a 4-column block is labels[6]. The array
      // must hold rows × columns entries.
      const QString label = QString::fromLatin1(block.labels[row * block.columns + column]);
      // A label of two or more characters gets wordPixelSize; a single character gets
      // singlePixelSize, and an empty one draws nothing.
      DrawLabel(p, key.adjusted(0, 0, 0, -1), label, label.size() > 1 ? wordPixelSize : singlePixelSize);
    }
  }
}

void DrawLineSelectKey(QPainter& p, const faces::KeyRect& spot) {
  const QRectF rect = ToRectF(spot);
  DrawKeyCap(p, rect, 3.5);
  p.setPen(QPen(QColor(200, 203, 207), 2.0, Qt::SolidLine, Qt::RoundCap));
  const QPointF centre = rect.center() - QPointF(0, 0.5);
  // The bar's half-length is a quarter of the width, at most 6: a 16-wide key gets an 8-pixel bar,
  // a 40-wide key a 12-pixel one.
  const qreal half = std::min(6.0, rect.width() / 4);
  p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
}

void DrawBody(QPainter& p, int width, int height, const BodyColours& colours) {
  // The panel colour shows in the corners outside the rounded body; the 1.5-pixel inset keeps the
  // 1.5-wide outline inside the canvas.
  p.fillRect(QRect(0, 0, width, height), PanelBlack);
  const QRectF body(1.5, 1.5, width - 3, height - 3);
  QLinearGradient shade(body.topLeft(), body.bottomLeft());
  shade.setColorAt(0, colours.top);
  shade.setColorAt(1, colours.bottom);
  p.setPen(QPen(QColor(130, 135, 141), 1.5));
  p.setBrush(shade);
  p.drawRoundedRect(body, 14, 14);
  // A shallow bevel: dark along the bottom and the right.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(34, 36, 39), 1.5));
  // Both bevel lines stop 14 pixels from the ends, matching the corner radius, so they stay on the
  // straight edges.
  p.drawLine(QPointF(14, body.bottom() - 0.5), QPointF(body.right() - 14, body.bottom() - 0.5));
  p.drawLine(QPointF(body.right() - 0.5, 14), QPointF(body.right() - 0.5, body.bottom() - 14));
}

void DrawFastener(QPainter& p, QPointF centre) {
  // Centring the gradient 2 pixels up and to the left of the head makes it look lit from the upper
  // left.
  QRadialGradient head(centre - QPointF(2, 2), 8);
  head.setColorAt(0, QColor(170, 174, 178));
  head.setColorAt(1, QColor(70, 73, 77));
  p.setPen(QPen(QColor(30, 32, 35), 1.0));
  p.setBrush(head);
  p.drawEllipse(centre, 6.5, 6.5);
  p.setPen(QPen(QColor(35, 37, 40), 1.6));
  p.drawLine(centre + QPointF(-4, 2.2), centre + QPointF(4, -2.2));
}

void DrawScreen(QPainter& p, const faces::KeyRect& area) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 32, 35));
  // There are three layers from the outside in: a lip 4 pixels beyond the area at the sides and
  // top but only 2.5 below, a dark border 2 pixels all round, then the glass.
  p.drawRoundedRect(QRectF(area.x - 4, area.y - 4, area.width + 8, area.height + 6.5), 5, 5);
  p.setBrush(QColor(12, 13, 15));
  p.drawRoundedRect(QRectF(area.x - 2, area.y - 2, area.width + 4, area.height + 4), 3, 3);
  QLinearGradient glass(area.x, area.y, area.x, area.y + area.height);
  glass.setColorAt(0, QColor(12, 18, 15));
  glass.setColorAt(0.5, ScreenGlass);
  glass.setColorAt(1, QColor(4, 7, 6));
  p.setBrush(glass);
  p.drawRect(QRectF(area.x, area.y, area.width + 1, area.height + 1));
}

void DrawKnob(QPainter& p, QPointF centre, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawEllipse(centre + QPointF(0, 2.5), radius, radius);
  QRadialGradient cap(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  cap.setColorAt(0, QColor(88, 92, 98));
  cap.setColorAt(1, QColor(26, 28, 31));
  p.setBrush(cap);
  p.drawEllipse(centre, radius, radius);
  // Knurling round the rim.
  p.setPen(QPen(QColor(18, 19, 21), 1.0));
  // 36 ticks 10 degrees apart, each running 3 pixels inward from the rim.
  for (int i = 0; i < 36; ++i) {
    const qreal angle = qDegreesToRadians(i * 10.0);
    const QPointF direction(std::cos(angle), std::sin(angle));
    p.drawLine(centre + direction * (radius - 3), centre + direction * radius);
  }
  p.setPen(QPen(LabelWhite, 2.0, Qt::SolidLine, Qt::RoundCap));
  // The pointer runs from the centre toward the upper left at 45 degrees, reaching 0.55 × √2 ≈
  // 0.78 of the radius.
  p.drawLine(centre, centre + QPointF(-radius * 0.55, -radius * 0.55));
}

void DrawAnnunciator(QPainter& p, const QRectF& rect, const char* text) {
  p.setPen(QPen(QColor(20, 21, 23), 1.0));
  p.setBrush(QColor(44, 40, 34));
  p.drawRoundedRect(rect, 2, 2);
  p.setFont(LabelFont(8));
  p.setPen(QColor(150, 140, 120));
  p.drawText(rect, Qt::AlignCenter, QString::fromLatin1(text));
}

}  // namespace picture
