// Writes the Boeing CDU picture as an 8-bit Windows bitmap with a palette:
//   kestrane_cdu_picture OUTPUT.bmp
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "display/boeing/picture/cdupicture.h"
#include "display/boeing/picture/quantize.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrane_cdu_picture OUTPUT.bmp\n");
    return 2;
  }
  // Drawing text needs the font database, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage picture = picture::ToIndexed8(picture::DrawCduPicture());
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "kestrane_cdu_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
