/*
 * Paints the Boeing CDU picture, layer by layer: bezel, fasteners, screen, line-select keys,
 * function and dead keys, the EXEC light, brightness knob and labels, letter and number blocks,
 * annunciators and nameplate. Key positions come from the face layout, so the picture matches the
 * click spots.
 */
#include "display/boeing/picture/cdupicture.h"

#include "display/picture/unitdrawing.h"
#include "faces/boeing/cdulayout.h"

namespace picture {

namespace {

void DrawBrightnessLabels(QPainter& p, QPointF centre, qreal radius) {
  p.setFont(LabelFont(9));
  p.setPen(LabelWhite);
  // BRT sits above the knob's centre line and "- +" just below it, both in a 34-pixel box two
  // pixels right of the knob.
  p.drawText(QRectF(centre.x() + radius + 2, centre.y() - 12, 34, 12), Qt::AlignCenter, "BRT");
  p.setFont(LabelFont(8));
  p.drawText(QRectF(centre.x() + radius + 2, centre.y() + 1, 34, 12), Qt::AlignCenter, "- +");
}

void DrawExecLight(QPainter& p) {
  for (const boeing::DeadKey& key : boeing::DeadKeys) {
    // Only the dead key labelled EXEC gets a light; every other dead key is skipped.
    if (QString::fromLatin1(key.label) != "EXEC") continue;
    // The bar is inset 12 pixels on each side, 5 pixels from the top, and is 4 pixels tall. A
    // 60-pixel-wide key gets a bar 36 wide.
    const QRectF bar(key.rect.x + 12, key.rect.y + 5, key.rect.width - 24, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 150));
    p.drawRoundedRect(bar, 1.5, 1.5);
  }
}

}  // namespace

QImage DrawCduPicture() {
  const faces::FaceLayout& layout = boeing::CduLayout;
  QImage image = Canvas(boeing::PictureWidth, boeing::PictureHeight);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  // The body here uses DrawBody's default colours, whereas the Airbus picture passes its own.
  DrawBody(p, boeing::PictureWidth, boeing::PictureHeight);
  for (QPointF at : {QPointF(22, 36), QPointF(502, 36), QPointF(28, 776), QPointF(496, 776)}) {
    DrawFastener(p, at);
  }
  DrawScreen(p, boeing::ScreenArea);
  for (int i = 0; i < boeing::LineSelectCount; ++i) DrawLineSelectKey(p, boeing::LineSelectKey(i));
  for (const faces::FlagKey& key : boeing::FunctionKeys) DrawKey(p, key.rect, key.label, 10.5);
  for (const boeing::DeadKey& key : boeing::DeadKeys) DrawKey(p, key.rect, key.label, 10.5);
  // The light is drawn after the dead keys so that it lies on top of the EXEC key cap.
  DrawExecLight(p);
  const QPointF knob(boeing::BrightnessKnobX, boeing::BrightnessKnobY);
  DrawKnob(p, knob, boeing::BrightnessKnobRadius);
  DrawBrightnessLabels(p, knob, boeing::BrightnessKnobRadius);
  DrawBlock(p, layout.letterBlock, {41, 38}, 18, 12);
  DrawBlock(p, layout.numberBlock, {41, 38}, 18, 12);
  DrawAnnunciator(p, QRectF(10, 600, 40, 16), "DSPY");
  DrawAnnunciator(p, QRectF(10, 624, 40, 16), "FAIL");
  DrawAnnunciator(p, QRectF(476, 600, 40, 16), "MSG");
  DrawAnnunciator(p, QRectF(476, 624, 40, 16), "OFST");
  p.setFont(LabelFont(9));
  p.setPen(QColor(160, 165, 170));
  p.drawText(QRectF(213, 778, 256, 18), Qt::AlignCenter, "KESTRANE  FMC");
  // The painter is ended before the image is returned, so all drawing has finished on it.
  p.end();
  return image;
}

}  // namespace picture
