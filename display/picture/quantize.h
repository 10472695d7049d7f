// Reduces a drawn picture to 256 colours for an 8-bit bitmap with a palette.
#pragma once

#include <QImage>

namespace picture {

// Median cut over the picture's colours, weighted by how often each occurs,
// then every pixel mapped to its nearest palette entry.
QImage ToIndexed8(const QImage& image);

}  // namespace picture
