/*
 * Runs a picture program: it checks for exactly one output path, lets Qt run with no screen,
 * draws, reduces the result to 256 colours and writes a BMP. It returns 2 on wrong usage, 1 when
 * the write fails and 0 otherwise.
 */
#include "display/picture/writepicture.h"

#include <QGuiApplication>
#include <cstdio>

#include "display/picture/quantize.h"

namespace picture {

int WritePictureMain(int argc, char** argv, QImage (*draw)()) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  // Drawing text needs the font database, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A platform already set in the environment is kept; the variable must be set before this
  // constructor reads it.
  QGuiApplication app(argc, argv);
  const QImage picture = ToIndexed8(draw());
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}

}  // namespace picture
