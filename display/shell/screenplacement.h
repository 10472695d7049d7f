// Where a window's saved rectangle may be opened: a place saved on a screen
// that is gone (a second monitor unplugged, a smaller resolution) would
// open the window where nobody can see or grab it.
#pragma once

#include <QList>
#include <QRect>

namespace display {

// The rectangle itself while enough of it shows on one of the screens to be
// seen and grabbed; otherwise moved (and shrunk where it is larger) onto the
// screen nearest to it. No screens: unchanged.
QRect OnScreenPlace(const QRect& wanted, const QList<QRect>& screens);

}  // namespace display
