// A face's picture, embedded in the program as a Qt resource named by its
// resource type and id (":/CIMG/130").
#pragma once

#include <QImage>

namespace display {

// The picture ready to draw, or a null image when the resource is missing or
// unreadable.
QImage LoadResourcePicture(int id, const char* type);

}  // namespace display
