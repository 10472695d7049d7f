#include "display/boeing/picture/cdupicture.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "display/boeing/cdulayout.h"

namespace picture {

namespace {

using boeing::KeyRect;

const QColor PanelBlack(22, 23, 25);
const QColor BodyTop(92, 97, 103);
const QColor BodyBottom(70, 74, 80);
const QColor KeyTop(66, 70, 76);
const QColor KeyBottom(40, 43, 47);
const QColor LabelWhite(236, 238, 240);
const QColor ScreenGlass(6, 10, 8);

QFont LabelFont(qreal pixelSize) {
  const QString family = QFontDatabase::hasFamily("DejaVu Sans") ? "DejaVu Sans" : QString();
  QFont font(family);
  font.setPixelSize(int(std::lround(pixelSize)));
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QRectF ToRectF(const KeyRect& r) { return QRectF(r.x, r.y, r.width, r.height); }

// A raised key cap: a dark drop shadow, a rim, a face lit from above and a
// thin highlight along its top edge.
void DrawKeyCap(QPainter& p, const QRectF& rect, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawRoundedRect(rect.translated(0, 2.5).adjusted(-0.5, 0, 0.5, 0.5), radius, radius);
  p.setBrush(QColor(24, 26, 29));
  p.drawRoundedRect(rect, radius, radius);
  QLinearGradient face(rect.topLeft(), rect.bottomLeft());
  face.setColorAt(0, KeyTop);
  face.setColorAt(1, KeyBottom);
  p.setBrush(face);
  const QRectF inner = rect.adjusted(1.2, 1.2, -1.2, -1.6);
  p.drawRoundedRect(inner, radius - 1, radius - 1);
  p.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
  p.drawLine(QPointF(inner.left() + radius, inner.top() + 0.8),
             QPointF(inner.right() - radius, inner.top() + 0.8));
}

void DrawLabel(QPainter& p, const QRectF& rect, const QString& label, qreal pixelSize) {
  if (label.isEmpty()) return;
  p.setFont(LabelFont(pixelSize));
  p.setPen(LabelWhite);
  p.drawText(rect, Qt::AlignCenter, label);
}

void DrawKey(QPainter& p, const KeyRect& spot, const char* label, qreal pixelSize) {
  const QRectF rect = ToRectF(spot);
  DrawKeyCap(p, rect, 5);
  DrawLabel(p, rect.adjusted(0, 0, 0, -1), QString::fromLatin1(label), pixelSize);
}

// The keys of a block are smaller than their cells, centred in them.
void DrawBlock(QPainter& p, const KeyRect& block, int rows, int columns,
               const char* const* labels) {
  const qreal cellWidth = qreal(block.width) / columns;
  const qreal cellHeight = qreal(block.height) / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRectF cell(block.x + column * cellWidth, block.y + row * cellHeight, cellWidth,
                        cellHeight);
      const QRectF key(cell.center().x() - 20.5, cell.center().y() - 19, 41, 38);
      DrawKeyCap(p, key, 6);
      const QString label = QString::fromLatin1(labels[row * columns + column]);
      DrawLabel(p, key.adjusted(0, 0, 0, -1), label, label.size() > 1 ? 12 : 18);
    }
  }
}

void DrawLineSelectKey(QPainter& p, const KeyRect& spot) {
  const QRectF rect = ToRectF(spot);
  DrawKeyCap(p, rect, 3.5);
  p.setPen(QPen(QColor(200, 203, 207), 2.0, Qt::SolidLine, Qt::RoundCap));
  const QPointF centre = rect.center() - QPointF(0, 0.5);
  p.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
}

void DrawBody(QPainter& p) {
  p.fillRect(QRect(0, 0, boeing::PictureWidth, boeing::PictureHeight), PanelBlack);
  const QRectF body(1.5, 1.5, boeing::PictureWidth - 3, boeing::PictureHeight - 3);
  QLinearGradient shade(body.topLeft(), body.bottomLeft());
  shade.setColorAt(0, BodyTop);
  shade.setColorAt(1, BodyBottom);
  p.setPen(QPen(QColor(130, 135, 141), 1.5));
  p.setBrush(shade);
  p.drawRoundedRect(body, 14, 14);
  // A shallow bevel: light along the top and left, dark along the bottom.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(34, 36, 39), 1.5));
  p.drawLine(QPointF(14, body.bottom() - 0.5), QPointF(body.right() - 14, body.bottom() - 0.5));
  p.drawLine(QPointF(body.right() - 0.5, 14), QPointF(body.right() - 0.5, body.bottom() - 14));
}

void DrawFastener(QPainter& p, QPointF centre) {
  QRadialGradient head(centre - QPointF(2, 2), 8);
  head.setColorAt(0, QColor(170, 174, 178));
  head.setColorAt(1, QColor(70, 73, 77));
  p.setPen(QPen(QColor(30, 32, 35), 1.0));
  p.setBrush(head);
  p.drawEllipse(centre, 6.5, 6.5);
  p.setPen(QPen(QColor(35, 37, 40), 1.6));
  p.drawLine(centre + QPointF(-4, 2.2), centre + QPointF(4, -2.2));
}

void DrawScreen(QPainter& p) {
  const KeyRect area = boeing::ScreenArea;
  // The recess around the glass.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 32, 35));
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

void DrawBrightnessKnob(QPainter& p) {
  const QPointF centre(boeing::BrightnessKnobX, boeing::BrightnessKnobY);
  const qreal radius = boeing::BrightnessKnobRadius;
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
  for (int i = 0; i < 36; ++i) {
    const qreal angle = i * 10 * M_PI / 180;
    const QPointF direction(std::cos(angle), std::sin(angle));
    p.drawLine(centre + direction * (radius - 3), centre + direction * radius);
  }
  p.setPen(QPen(LabelWhite, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(-radius * 0.55, -radius * 0.55));
  p.setFont(LabelFont(9));
  p.setPen(LabelWhite);
  p.drawText(QRectF(centre.x() + radius + 2, centre.y() - 12, 34, 12), Qt::AlignCenter, "BRT");
  p.setFont(LabelFont(8));
  p.drawText(QRectF(centre.x() + radius + 2, centre.y() + 1, 34, 12), Qt::AlignCenter, "- +");
}

// Unlit annunciators beside the key blocks.
void DrawAnnunciator(QPainter& p, const QRectF& rect, const char* text) {
  p.setPen(QPen(QColor(20, 21, 23), 1.0));
  p.setBrush(QColor(44, 40, 34));
  p.drawRoundedRect(rect, 2, 2);
  p.setFont(LabelFont(8));
  p.setPen(QColor(150, 140, 120));
  p.drawText(rect, Qt::AlignCenter, QString::fromLatin1(text));
}

void DrawExecLight(QPainter& p) {
  for (const boeing::DeadKey& key : boeing::DeadKeys) {
    if (QString::fromLatin1(key.label) != "EXEC") continue;
    const QRectF bar(key.rect.x + 12, key.rect.y + 5, key.rect.width - 24, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 150));
    p.drawRoundedRect(bar, 1.5, 1.5);
  }
}

}  // namespace

QImage DrawCduPicture() {
  QImage image(boeing::PictureWidth, boeing::PictureHeight, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  DrawBody(p);
  for (QPointF at : {QPointF(22, 36), QPointF(502, 36), QPointF(28, 776), QPointF(496, 776)}) {
    DrawFastener(p, at);
  }
  DrawScreen(p);
  for (int i = 0; i < boeing::LineSelectCount; ++i) DrawLineSelectKey(p, boeing::LineSelectKey(i));
  for (const boeing::FunctionKey& key : boeing::FunctionKeys) DrawKey(p, key.rect, key.label, 10.5);
  for (const boeing::DeadKey& key : boeing::DeadKeys) DrawKey(p, key.rect, key.label, 10.5);
  DrawExecLight(p);
  DrawBrightnessKnob(p);
  DrawBlock(p, boeing::LetterBlock, boeing::LetterRows, boeing::LetterColumns,
            boeing::LetterLabels);
  DrawBlock(p, boeing::NumberBlock, boeing::NumberRows, boeing::NumberColumns,
            boeing::NumberLabels);
  DrawAnnunciator(p, QRectF(10, 600, 40, 16), "DSPY");
  DrawAnnunciator(p, QRectF(10, 624, 40, 16), "FAIL");
  DrawAnnunciator(p, QRectF(476, 600, 40, 16), "MSG");
  DrawAnnunciator(p, QRectF(476, 624, 40, 16), "OFST");
  p.setFont(LabelFont(9));
  p.setPen(QColor(160, 165, 170));
  p.drawText(QRectF(213, 778, 256, 18), Qt::AlignCenter, "KESTRANE  FMC");
  p.end();
  return image;
}

}  // namespace picture
