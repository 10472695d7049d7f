// Draws the Airbus MCDU picture: body, display area and every key where the
// face's click spots put it, and the keys a real unit has that this one does
// not use.
#pragma once

#include <QImage>

namespace picture {

QImage DrawMcduPicture();

}  // namespace picture
