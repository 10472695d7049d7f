#include "display/shell/picture.h"

#include <QString>

namespace display {

QImage LoadResourcePicture(int id, const char* type) {
  QImage picture(QStringLiteral(":/%1/%2").arg(QString::fromLatin1(type)).arg(id));
  if (picture.isNull()) return {};
  // Stored with a palette; drawn every frame, so converted once here.
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace display
