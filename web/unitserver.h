// The HTTP server browsers talk to: the unit pages, the pairing form and the
// WebSocket over which each browser gets the unit's changes and sends its
// keys. Nothing else is served: no file from the disk, no listing.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/exchange/publishedscreen.h"

class QTcpServer;
class QWebSocket;

namespace web {

class UnitPoller;

class UnitServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  // `pairingCode` empty: no pairing asked for (loopback).
  UnitServer(UnitPoller& poller, QString pairingCode, QObject* parent = nullptr);
  ~UnitServer() override;

  // Listens on the address and port; false with the reason.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const;
  int BrowserCount() const { return int(browsers_.size()); }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  bool IsPaired(const QByteArray& cookieHeader) const;
  void AcceptSocket();
  void OnMessage(QWebSocket* socket, const QString& message);
  void Broadcast(const QJsonObject& changedFields);
  void SendHeartbeat();

  UnitPoller& poller_;
  QString pairingCode_;
  QTcpServer* tcpServer_ = nullptr;
  QByteArray boeingPage_;
  QByteArray airbusPage_;
  // Each browser's socket and the layout of the page it opened.
  std::map<QWebSocket*, exchange::Layout> browsers_;
  QTimer heartbeat_;
};

}  // namespace web
