// Who may use the unit. On loopback only this computer's browsers can reach
// the server, but any web page they show could try to: requests must name
// this computer as their host and come from the unit's own pages. Beyond
// loopback a browser must first enter the pairing code printed at start;
// it is then kept in a cookie.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

namespace web {

constexpr const char* PairingCookie = "kestrane_pairing";

// Eight characters that cannot be misread for one another, as XXXX-XXXX.
QString NewPairingCode();

// The code as the browser keeps it: upper case, blanks and dashes dropped.
QByteArray NormalisedCode(const QString& entered);

// Compared in constant time, normalised first.
bool CodeMatches(const QString& code, const QString& entered);

// Every address but 127.0.0.1 and ::1 counts as a network one.
bool NeedsPairing(const QHostAddress& listenAddress);

// A header's value by name (case-insensitive); empty when absent.
QByteArray HeaderValue(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name);

// A cookie's value in a Cookie header; empty when absent.
QByteArray CookieValue(const QByteArray& cookieHeader, const QByteArray& name);

// A Host header naming this computer's loopback: localhost, 127.x.y.z or
// [::1], with or without a port.
bool IsLoopbackHost(const QByteArray& host);

// A request without an Origin header (not from a web page) or from a page
// of the same host.
bool IsSameOrigin(const QByteArray& origin, const QByteArray& host);

}  // namespace web
