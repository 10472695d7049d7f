// Texts drawn at a point as the faces place them: the format's alignment puts
// the text relative to the point (near starts at x, centre is centred on x,
// far ends at x); with line centring the text is vertically centred on y,
// without it its top is at y.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>

class QPainter;

namespace display {

enum class Alignment { Near, Centre, Far };

struct TextFormat {
  Alignment alignment = Alignment::Near;
  bool lineCentre = false;
};

// A text field of the exchange block: up to its first zero byte, or all of
// its bytes when it holds none; each byte one character (0xB0 the degree
// sign).
QString BlockText(const char* bytes, size_t width);
template <size_t N>
QString BlockText(const char (&field)[N]) {
  return BlockText(field, N);
}

// The font's family, or the fallback when that family is not installed.
QFont FontOrFallback(const QString& family, const QString& fallbackFamily, qreal pointSize);

// The box the text occupies, in the painter's (picture) coordinates.
QRectF MeasureText(const QPainter& painter, const QString& text, const QFont& font, QPointF at, TextFormat format);
void DrawText(QPainter& painter, const QString& text, const QFont& font, QPointF at, TextFormat format,
              const QColor& colour);

}  // namespace display
