/*
 * Places text in picture coordinates. MeasureText works out the box from the font metrics and the
 * format, and DrawText draws at that box.
 */
#include "display/shell/textformat.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/exchange/publishedscreen.h"

namespace display {

QString BlockText(const char* bytes, size_t width) {
  const std::string_view text = exchange::FieldText(bytes, width);
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QFont FontOrFallback(const QString& family, const QString& fallbackFamily, qreal pointSize) {
  QFont font(QFontDatabase::hasFamily(family) ? family : fallbackFamily);
  font.setPointSizeF(pointSize);
  font.setStyleHint(QFont::Monospace);
  return font;
}

QRectF MeasureText(const QPainter& painter, const QString& text, const QFont& font, QPointF at, TextFormat format) {
  QFontMetricsF metrics(font, painter.device());
  const qreal width = metrics.horizontalAdvance(text);
  const qreal height = metrics.lineSpacing();
  qreal left = at.x();
  // A text 40 wide at x 100 starts at 100 when near, 80 when centred, and 60 when far.
  if (format.alignment == Alignment::Centre) left -= width / 2;
  if (format.alignment == Alignment::Far) left -= width;
  const qreal top = format.lineCentre ? at.y() - height / 2 : at.y();
  return {left, top, width, height};
}

void DrawText(QPainter& painter, const QString& text, const QFont& font, QPointF at, TextFormat format,
              const QColor& colour) {
  if (text.isEmpty()) return;
  const QRectF box = MeasureText(painter, text, font, at, format);
  QFontMetricsF metrics(font, painter.device());
  painter.setFont(font);
  painter.setPen(colour);
  // drawText takes a baseline, so the ascent is added to put the text's top at the box's top.
  painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), text);
}

}  // namespace display
