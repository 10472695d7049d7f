#include "web/securelistener.h"

#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>

namespace web {

namespace {

// A TLS record of type handshake starts with this byte; no HTTP method does.
constexpr char TlsHandshake = 0x16;
// A browser sends its first bytes at once; a silent or slow connection
// holds a socket, so it has this long to finish its handshake or its head.
constexpr int FirstBytesMs = 10000;
constexpr qsizetype LargestHead = 8192;

}  // namespace

QByteArray HttpsRedirect(const QByteArray& requestHead) {
  const QList<QByteArray> lines = requestHead.split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  QByteArray host;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (line.toLower().startsWith("host:")) host = line.mid(5).trimmed();
  }
  // Only a host name or address with a port, and a plain path: nothing
  // that could end the header or point elsewhere.
  static const QRegularExpression hostPattern(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?$)"));
  static const QRegularExpression pathPattern(QStringLiteral(R"(^/[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*$)"));
  if (requestLine.size() != 3 || !hostPattern.match(QString::fromLatin1(host)).hasMatch())
    return "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  QByteArray path = requestLine[1];
  if (!pathPattern.match(QString::fromLatin1(path)).hasMatch()) path = "/";
  return "HTTP/1.1 301 Moved Permanently\r\nLocation: https://" + host + path +
         "\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
}

SecureListener::SecureListener(QSslConfiguration configuration, QObject* parent)
    : QTcpServer(parent), configuration_(std::move(configuration)) {}

void SecureListener::incomingConnection(qintptr handle) {
  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(handle)) {
    delete socket;
    return;
  }
  socket->setSslConfiguration(configuration_);
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  deadline->start(FirstBytesMs);
  connect(socket, &QSslSocket::encrypted, this, [this, socket, deadline] {
    deadline->stop();
    socket->disconnect(this);
    addPendingConnection(socket);
  });
  // A failed handshake (an untrusting browser's first try, a scanner) ends
  // here; the browser tries again once its user accepts the certificate.
  connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QSslSocket::readyRead, this, [socket] {
    if (socket->isEncrypted() || socket->mode() != QSslSocket::UnencryptedMode) return;
    const QByteArray head = socket->peek(LargestHead);
    if (head.isEmpty()) return;
    if (head[0] == TlsHandshake) {
      socket->startServerEncryption();
      return;
    }
    if (!head.contains("\r\n\r\n") && head.size() < LargestHead) return;
    socket->write(HttpsRedirect(head.left(head.indexOf("\r\n\r\n"))));
    socket->disconnectFromHost();
  });
}

}  // namespace web
