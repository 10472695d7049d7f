// The pieces a unit's picture is drawn from: the body, the display's recess,
// key caps with their labels, blocks of keys, line select keys, fasteners,
// a knob and annunciators. A face's picture description places them from
// its layout table.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "faces/facelayout.h"

namespace picture {

const QColor LabelWhite(236, 238, 240);

QRectF ToRectF(const faces::KeyRect& r);
QFont LabelFont(qreal pixelSize);
// A canvas of the picture's size at 96 dots per inch, so point sizes mean
// the same pixels as on the face.
QImage Canvas(int width, int height);

struct BodyColours {
  QColor top{92, 97, 103};
  QColor bottom{70, 74, 80};
};
void DrawBody(QPainter& p, int width, int height, const BodyColours& colours = {});
// The glass and its recess, corners included in `area`.
void DrawScreen(QPainter& p, const faces::KeyRect& area);
// A raised key cap: a dark drop shadow, a rim, a face lit from above and a
// thin highlight along its top edge.
void DrawKeyCap(QPainter& p, const QRectF& rect, qreal radius);
void DrawLabel(QPainter& p, const QRectF& rect, const QString& label, qreal pixelSize,
               const QColor& colour = LabelWhite);
void DrawKey(QPainter& p, const faces::KeyRect& spot, const char* label, qreal pixelSize,
             const QColor& labelColour = LabelWhite);
// Every key of the block, each `keySize` and centred in its cell.
void DrawBlock(QPainter& p, const faces::KeyBlock& block, QSizeF keySize, qreal singlePixelSize, qreal wordPixelSize);
void DrawLineSelectKey(QPainter& p, const faces::KeyRect& spot);
void DrawFastener(QPainter& p, QPointF centre);
void DrawKnob(QPainter& p, QPointF centre, qreal radius);
// An unlit annunciator.
void DrawAnnunciator(QPainter& p, const QRectF& rect, const char* text);

}  // namespace picture
