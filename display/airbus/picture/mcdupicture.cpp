/*
 * Paints the Airbus MCDU picture onto a canvas, layer by layer: body, corner fasteners, screen,
 * line-select keys, function keys (two of them as arrow keys), dead keys, brightness knob, letter
 * and number blocks, annunciators and nameplate. Key positions come from the face layout, so the
 * picture matches the click spots.
 */
#include "display/airbus/picture/mcdupicture.h"

#include <QPainterPath>
#include <cstring>

#include "display/picture/unitdrawing.h"
#include "faces/airbus/mcdulayout.h"

namespace picture {

namespace {

// The label size in pixels for every lettered function and dead key.
constexpr qreal KeyLabelPixels = 8.5;

void DrawArrowKey(QPainter& p, const faces::KeyRect& spot, bool up) {
  const QRectF rect = ToRectF(spot);
  DrawKeyCap(p, rect, 5);
  // The arrow's centre sits half a pixel above the centre of the cap.
  const QPointF c = rect.center() - QPointF(0, 0.5);
  // dy flips the arrow vertically: the tip is at 8·dy and the tail at -8·dy.
  const qreal dy = up ? -1 : 1;
  QPainterPath arrow;
  // The arrow is 16 pixels tall, with a head 14 pixels wide and a shaft 5 pixels wide.
  arrow.moveTo(c + QPointF(0, 8 * dy));
  arrow.lineTo(c + QPointF(-7, -1 * dy));
  arrow.lineTo(c + QPointF(-2.5, -1 * dy));
  arrow.lineTo(c + QPointF(-2.5, -8 * dy));
  arrow.lineTo(c + QPointF(2.5, -8 * dy));
  arrow.lineTo(c + QPointF(2.5, -1 * dy));
  arrow.lineTo(c + QPointF(7, -1 * dy));
  arrow.closeSubpath();
  p.fillPath(arrow, LabelWhite);
}

void DrawBrightness(QPainter& p) {
  const QPointF centre(airbus::BrightnessKnobX, airbus::BrightnessKnobY);
  DrawKnob(p, centre, airbus::BrightnessKnobRadius);
  p.setFont(LabelFont(7));
  p.setPen(LabelWhite);
  // The label is centred in a 40-pixel-wide box one pixel below the knob.
  p.drawText(QRectF(centre.x() - 20, centre.y() + airbus::BrightnessKnobRadius + 1, 40, 9), Qt::AlignCenter, "BRT");
}

}  // namespace

QImage DrawMcduPicture() {
  const faces::FaceLayout& layout = airbus::McduLayout;
  QImage image = Canvas(airbus::PictureWidth, airbus::PictureHeight);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  // The body is drawn first, because each later layer paints over what came before.
  DrawBody(p, airbus::PictureWidth, airbus::PictureHeight, {QColor(78, 86, 96), QColor(58, 64, 72)});
  for (QPointF at : {QPointF(17, 17), QPointF(344, 17), QPointF(17, 550), QPointF(344, 550)}) {
    DrawFastener(p, at);
  }
  DrawScreen(p, airbus::ScreenArea);
  for (int i = 0; i < airbus::LineSelectCount; ++i) DrawLineSelectKey(p, airbus::LineSelectKey(i));
  for (const faces::FlagKey& key : airbus::FunctionKeys) {
    // The arrow keys are recognised by comparing their label strings, and they get a drawn arrow
    // in place of their text.
    if (std::strcmp(key.label, airbus::UpArrowLabel) == 0) {
      DrawArrowKey(p, key.rect, true);
    } else if (std::strcmp(key.label, airbus::DownArrowLabel) == 0) {
      DrawArrowKey(p, key.rect, false);
    } else {
      DrawKey(p, key.rect, key.label, KeyLabelPixels);
    }
  }
  // Dead keys look like live keys but are drawn from their own list.
  for (const airbus::DeadKey& key : airbus::DeadKeys) DrawKey(p, key.rect, key.label, KeyLabelPixels);
  DrawBrightness(p);
  DrawBlock(p, layout.letterBlock, {28, 27}, 13, 9);
  DrawBlock(p, layout.numberBlock, {29, 27}, 13, 9);
  DrawAnnunciator(p, QRectF(6, 426, 34, 13), "FAIL");
  DrawAnnunciator(p, QRectF(6, 445, 34, 13), "FM1");
  DrawAnnunciator(p, QRectF(6, 464, 34, 13), "IND");
  DrawAnnunciator(p, QRectF(321, 360, 34, 13), "RDY");
  DrawAnnunciator(p, QRectF(321, 379, 34, 13), "FM2");
  p.setFont(LabelFont(8));
  p.setPen(QColor(170, 176, 184));
  p.drawText(QRectF(44, 552, 105, 12), Qt::AlignCenter, "KESTRANE MCDU");
  // The painter is ended before the image is returned, so all drawing has finished on it.
  p.end();
  return image;
}

}  // namespace picture
