#include "web/terminalqr.h"

#include <qrencode.h>

#include <memory>

namespace web {

QString TerminalQrCode(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return {};
  const int width = code->width;
  constexpr int Quiet = 2;
  // Light modules are printed as the terminal's text colour (blocks), dark
  // ones as blanks, which reads right on a dark terminal.
  auto dark = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= width) return false;
    return (code->data[y * width + x] & 1) != 0;
  };
  QString out;
  for (int y = -Quiet; y < width + Quiet; y += 2) {
    for (int x = -Quiet; x < width + Quiet; ++x) {
      const bool top = !dark(x, y);
      const bool bottom = !dark(x, y + 1) && y + 1 < width + Quiet;
      out += top && bottom ? QChar(0x2588) : top ? QChar(0x2580) : bottom ? QChar(0x2584) : QLatin1Char(' ');
    }
    out += QLatin1Char('\n');
  }
  return out;
}

}  // namespace web
