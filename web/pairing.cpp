/*
 * Makes the pairing code a browser must enter before it may use the unit beyond loopback, and
 * checks what it enters. The same file also gives the request checks the server needs: finding a
 * header or a cookie, and telling whether the Host and Origin headers name this computer. Codes
 * are compared only after NormalisedCode, so the stored code and the typed one agree whatever
 * case, dashes or blanks were used.
 */
#include "web/pairing.h"

#include <QRandomGenerator>
#include <QUrl>

namespace web {

namespace {
// There are 32 symbols here, with I, O, 0 and 1 left out. sizeof also counts the closing NUL,
// which is why 1 is taken off below.
constexpr char CodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
}

QString NewPairingCode() {
  QString code;
  QRandomGenerator* random = QRandomGenerator::system();
  for (int i = 0; i < 8; ++i) {
    // A dash is put before the fifth symbol, so every code is nine characters long: four, a dash,
    // then four.
    if (i == 4) code += QLatin1Char('-');
    code += QLatin1Char(CodeAlphabet[random->bounded(int(sizeof CodeAlphabet - 1))]);
  }
  return code;
}

QByteArray NormalisedCode(const QString& entered) {
  QByteArray out;
  for (QChar c : entered) {
    if (c == QLatin1Char('-') || c.isSpace()) continue;
    out += c.toUpper().toLatin1();
  }
  return out;
}

bool CodeMatches(const QString& code, const QString& entered) {
  const QByteArray a = NormalisedCode(code);
  const QByteArray b = NormalisedCode(entered);
  // An empty stored code never matches. This is why "" and "----", which both come out empty, are
  // refused. A length mismatch returns early, so only the comparison of equal-length content is
  // constant-time.
  if (a.isEmpty() || a.size() != b.size()) return false;
  unsigned char difference = 0;
  // The XOR of every pair is ORed together, so the loop runs the full length wherever the first
  // difference is.
  for (qsizetype i = 0; i < a.size(); ++i) difference |= uchar(a[i]) ^ uchar(b[i]);
  return difference == 0;
}

bool NeedsPairing(const QHostAddress& listenAddress) {
  return listenAddress != QHostAddress(QHostAddress::LocalHost) &&
         listenAddress != QHostAddress(QHostAddress::LocalHostIPv6);
}

QByteArray HeaderValue(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value.trimmed();
  }
  return {};
}

QByteArray CookieValue(const QByteArray& cookieHeader, const QByteArray& name) {
  for (const QByteArray& part : cookieHeader.split(';')) {
    const qsizetype equals = part.indexOf('=');
    if (equals < 0) continue;
    // The name must match whole after trimming, so "xkestrane_pairing" does not count. The value
    // starts after the first '=', so the value itself may contain '='.
    if (part.left(equals).trimmed() == name) return part.mid(equals + 1).trimmed();
  }
  return {};
}

bool IsLoopbackHost(const QByteArray& host) {
  // The port, if any, follows the last colon after the closing bracket.
  QByteArray name = host.trimmed().toLower();
  if (name.startsWith('[')) {
    const qsizetype close = name.indexOf(']');
    if (close < 0) return false;
    const QByteArray rest = name.mid(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(':')) return false;
    name = name.mid(1, close - 1);
  } else if (const qsizetype colon = name.lastIndexOf(':'); colon >= 0) {
    name = name.left(colon);
  }
  if (name == "localhost") return true;
  QHostAddress address;
  return address.setAddress(QString::fromLatin1(name)) && address.isLoopback();
}

bool IsSameOrigin(const QByteArray& origin, const QByteArray& host) {
  if (origin.isEmpty()) return true;
  const QUrl url(QString::fromLatin1(origin));
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return false;
  QString authority = url.host(QUrl::FullyEncoded);
  if (authority.contains(QLatin1Char(':'))) authority = QLatin1Char('[') + authority + QLatin1Char(']');
  if (url.port() >= 0) authority += QLatin1Char(':') + QString::number(url.port());
  return authority.compare(QString::fromLatin1(host.trimmed()), Qt::CaseInsensitive) == 0;
}

}  // namespace web
