// Writes the Boeing CDU picture as an 8-bit Windows bitmap with a palette:
//   kestrane_cdu_picture OUTPUT.bmp
#include "display/boeing/picture/cdupicture.h"
#include "display/picture/writepicture.h"

int main(int argc, char** argv) { return picture::WritePictureMain(argc, argv, &picture::DrawCduPicture); }
