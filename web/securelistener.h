// The listening socket of kestrane-web beyond loopback. A connection that
// opens with a TLS handshake is encrypted and handed to the HTTP server; one
// that speaks plain HTTP is only told to come back over HTTPS, on the same
// port, and closed. So an address typed without https:// still leads to
// the unit, and nothing of it ever crosses the network in clear.
#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

namespace web {

class SecureListener : public QTcpServer {
  Q_OBJECT

 public:
  SecureListener(QSslConfiguration configuration, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr handle) override;

 private:
  QSslConfiguration configuration_;
};

// The answer to a plain HTTP request head: a redirect to the same host and
// path over HTTPS, or a refusal when the head names no usable host.
QByteArray HttpsRedirect(const QByteArray& requestHead);

}  // namespace web
