#include "web/listenurls.h"

namespace web {

QString UrlOf(const QHostAddress& address, quint16 port) {
  QString host = address.toString();
  if (address.protocol() == QAbstractSocket::IPv6Protocol) host = QLatin1Char('[') + host + QLatin1Char(']');
  return QStringLiteral("http://%1:%2/").arg(host).arg(port);
}

QStringList ListenUrls(const QHostAddress& listen, quint16 port, const QList<QHostAddress>& interfaceAddresses) {
  const bool anyIpv4 = listen == QHostAddress(QHostAddress::AnyIPv4);
  const bool anyIpv6 = listen == QHostAddress(QHostAddress::AnyIPv6) || listen == QHostAddress(QHostAddress::Any);
  if (!anyIpv4 && !anyIpv6) return {UrlOf(listen, port)};
  QStringList urls;
  QStringList loopback;
  for (const QHostAddress& address : interfaceAddresses) {
    const bool ipv4 = address.protocol() == QAbstractSocket::IPv4Protocol;
    if (!ipv4 && (!anyIpv6 || address.isLinkLocal())) continue;
    (address.isLoopback() ? loopback : urls).append(UrlOf(address, port));
  }
  return urls.isEmpty() ? loopback : urls;
}

}  // namespace web
