// Draws the Boeing CDU picture: bezel, display area and every key where the
// face's click spots put it.
#pragma once

#include <QImage>

namespace picture {

QImage DrawCduPicture();

}  // namespace picture
