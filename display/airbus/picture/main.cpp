// Writes the Airbus MCDU picture as an 8-bit Windows bitmap with a palette:
//   kestrane_mcdu_picture OUTPUT.bmp
#include "display/airbus/picture/mcdupicture.h"
#include "display/picture/writepicture.h"

int main(int argc, char** argv) { return picture::WritePictureMain(argc, argv, &picture::DrawMcduPicture); }
