/*
 * Keeps a saved window rectangle where it can be seen and grabbed, moving it onto the nearest
 * screen when needed.
 */
#include "display/shell/screenplacement.h"

#include <algorithm>
#include <limits>

namespace display {

namespace {

// A strip this large is enough to see the window and drag it by its frame.
constexpr int VisibleEnough = 48;

long long DistanceSquared(const QPoint& a, const QPoint& b) {
  const long long dx = a.x() - b.x(), dy = a.y() - b.y();
  return dx * dx + dy * dy;
}

}  // namespace

QRect OnScreenPlace(const QRect& wanted, const QList<QRect>& screens) {
  if (screens.isEmpty()) return wanted;
  const QRect* nearest = nullptr;
  long long nearestDistance = std::numeric_limits<long long>::max();
  for (const QRect& screen : screens) {
    const QRect shown = wanted.intersected(screen);
    // A rectangle counts as showing when its overlap reaches 48 pixels each way, or its full size
    // when it is smaller than that.
    if (shown.width() >= std::min(VisibleEnough, wanted.width()) &&
        shown.height() >= std::min(VisibleEnough, wanted.height())) {
      return wanted;
    }
    const long long distance = DistanceSquared(wanted.center(), screen.center());
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  // An 800x600 window at (3000,100) with one 1920x1080 screen at the origin has no overlap. Its
  // size is kept, left is clamped to 1120 and top stays 100.
  QRect place(wanted.topLeft(), wanted.size().boundedTo(nearest->size()));
  place.moveLeft(std::clamp(place.left(), nearest->left(), nearest->right() - place.width() + 1));
  place.moveTop(std::clamp(place.top(), nearest->top(), nearest->bottom() - place.height() + 1));
  return place;
}

}  // namespace display
