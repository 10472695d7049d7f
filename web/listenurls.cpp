#include "web/listenurls.h"

#include "web/pairing.h"

namespace web {

QString UrlOf(const QHostAddress& address, quint16 port, bool secure) {
  QString host = address.toString();
  if (address.protocol() == QAbstractSocket::IPv6Protocol) host = QLatin1Char('[') + host + QLatin1Char(']');
  return QStringLiteral("%1://%2:%3/")
      .arg(secure ? QStringLiteral("https") : QStringLiteral("http"))
      .arg(host)
      .arg(port);
}

QStringList ListenUrls(const QHostAddress& listen, quint16 port, const QList<QHostAddress>& interfaceAddresses) {
  // Qt listens on IPv4 only for 0.0.0.0 and on IPv6 only for ::.
  const bool anyIpv4 = listen == QHostAddress(QHostAddress::AnyIPv4);
  const bool anyIpv6 = listen == QHostAddress(QHostAddress::AnyIPv6);
  const bool secure = NeedsPairing(listen);
  if (!anyIpv4 && !anyIpv6) return {UrlOf(listen, port, secure)};
  const auto wanted = anyIpv4 ? QAbstractSocket::IPv4Protocol : QAbstractSocket::IPv6Protocol;
  QStringList urls;
  QStringList loopback;
  for (const QHostAddress& address : interfaceAddresses) {
    // A link-local IPv6 address needs a zone that browsers do not take.
    if (address.protocol() != wanted || address.isLinkLocal()) continue;
    (address.isLoopback() ? loopback : urls).append(UrlOf(address, port, secure));
  }
  return urls.isEmpty() ? loopback : urls;
}

}  // namespace web
