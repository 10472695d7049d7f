// The unit a page draws, in picture pixels: the picture's size and display
// area, every key with the name the key writer knows it by and its legend,
// and where each screen field is written. Taken from the face's layout
// tables, so a key in the page sits where the desktop face clicks it.
#pragma once

#include <QJsonObject>

#include "platform/exchange/publishedscreen.h"

namespace web {

QJsonObject PageLayout(exchange::Layout layout);

}  // namespace web
