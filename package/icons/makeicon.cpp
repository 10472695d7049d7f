// Draws a menu icon from the faces' own pictures, at build time:
//   kestrane_make_icon boeing|airbus|web|panelupdater SIZE OUTPUT.png BOEING.bmp AIRBUS.bmp
// boeing and airbus are that unit alone; web is the Boeing unit in a tablet's
// frame; panelupdater is the two units side by side, as the dialog offers them.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// picture scaled to fit box, centred in it.
void DrawFitted(QPainter& painter, const QImage& picture, const QRectF& box) {
  const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  painter.drawImage(target, picture);
}

void DrawTablet(QPainter& painter, const QImage& unit, double side) {
  const QRectF frame(side * 0.12, side * 0.02, side * 0.76, side * 0.96);
  QPainterPath outline;
  outline.addRoundedRect(frame, side * 0.08, side * 0.08);
  painter.fillPath(outline, QColor(0x30, 0x33, 0x38));
  painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa8), side / 64));
  painter.drawPath(outline);
  DrawFitted(painter, unit, frame.adjusted(side * 0.06, side * 0.07, -side * 0.06, -side * 0.07));
}

int Usage() {
  std::fprintf(stderr,
               "usage: kestrane_make_icon boeing|airbus|web|panelupdater SIZE OUTPUT.png BOEING.bmp AIRBUS.bmp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Usage();
  const std::string kind = argv[1];
  const int side = std::atoi(argv[2]);
  const QImage boeing(QString::fromLocal8Bit(argv[4]));
  const QImage airbus(QString::fromLocal8Bit(argv[5]));
  if (side < 16 || side > 1024) return Usage();
  if (boeing.isNull() || airbus.isNull()) {
    std::fprintf(stderr, "kestrane_make_icon: cannot read %s or %s\n", argv[4], argv[5]);
    return 1;
  }
  QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  {
    QPainter painter(&icon);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF whole(0, 0, side, side);
    if (kind == "boeing") {
      DrawFitted(painter, boeing, whole);
    } else if (kind == "airbus") {
      DrawFitted(painter, airbus, whole);
    } else if (kind == "web") {
      DrawTablet(painter, boeing, side);
    } else if (kind == "panelupdater") {
      DrawFitted(painter, airbus, QRectF(0, side * 0.1, side * 0.5, side * 0.9));
      DrawFitted(painter, boeing, QRectF(side * 0.5, 0, side * 0.5, side * 0.9));
    } else {
      return Usage();
    }
  }
  if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "kestrane_make_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
