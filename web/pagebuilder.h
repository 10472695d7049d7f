// The pages the program ships, put together once: each unit page is one
// self-contained document with its style, script, layout and picture
// inside, so it needs nothing but the program, not even the internet.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/exchange/publishedscreen.h"

namespace web {

QByteArray BuildUnitPage(exchange::Layout layout);

// The form a browser sees beyond loopback until it knows the pairing code;
// `next` is the page to go on to, `wrongCode` says the last try failed.
QByteArray BuildPairingPage(const QString& next, bool wrongCode);

}  // namespace web
