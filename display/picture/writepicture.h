// The build's picture programs: draw a face's picture, reduce it to 256
// colours and write it as an 8-bit Windows bitmap with a palette:
//   PROGRAM OUTPUT.bmp
#pragma once

#include <QImage>

namespace picture {

int WritePictureMain(int argc, char** argv, QImage (*draw)());

}  // namespace picture
