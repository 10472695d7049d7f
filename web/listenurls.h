// The addresses a browser can use to reach the server, as URLs to print:
// for an address that covers every network, one per network address of
// this computer, since users otherwise guess the wrong one. Beyond loopback
// the server speaks HTTPS, and so do the URLs.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace web {

QString UrlOf(const QHostAddress& address, quint16 port, bool secure);

// `interfaceAddresses` are this computer's addresses (loopback ones are
// skipped when there are others).
QStringList ListenUrls(const QHostAddress& listen, quint16 port, const QList<QHostAddress>& interfaceAddresses);

}  // namespace web
