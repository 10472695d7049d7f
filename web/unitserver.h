// The HTTP server browsers talk to: the unit pages, the pairing form and the
// WebSocket over which each browser gets the unit's changes and sends its
// keys. Nothing else is served: no file from the disk, no listing.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "common/unitside.h"
#include "platform/exchange/publishedscreen.h"

class QTcpServer;
class QWebSocket;

namespace web {

class UnitPoller;

// Where an HTTPS server offers its certificate for download.
constexpr const char* CertificatePath = "/kestrane-web.crt";

class UnitServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  // `pairingCode` empty: no pairing asked for (loopback). `sideR` polls only
  // once a browser opens a side-R page (`?side=R`), so a one-unit cockpit
  // never asks the gauge for a second unit.
  UnitServer(UnitPoller& poller, UnitPoller& sideR, QString pairingCode, QObject* parent = nullptr);
  ~UnitServer() override;

  // Listens on the address and port, over HTTPS when `tls` is given (plain
  // HTTP there only redirects); false with the reason.
  bool Listen(const QHostAddress& address, quint16 port, QString* error, const QSslConfiguration* tls = nullptr);
  quint16 Port() const;
  int BrowserCount() const { return int(browsers_.size()); }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  bool IsPaired(const QByteArray& cookieHeader) const;
  void AcceptSocket();
  void OnMessage(QWebSocket* socket, const QString& message);
  void Broadcast(common::UnitSide side, const QJsonObject& changedFields);
  UnitPoller& PollerOf(common::UnitSide side) { return side == common::UnitSide::R ? sideR_ : poller_; }
  void SendHeartbeat();

  UnitPoller& poller_;
  UnitPoller& sideR_;
  QString pairingCode_;
  QTcpServer* tcpServer_ = nullptr;
  bool secure_ = false;
  QByteArray certificate_;  // HTTPS: ours, for a tablet to be told to trust
  QByteArray boeingPage_;
  QByteArray airbusPage_;
  // Each browser's socket and the layout and side of the page it opened.
  struct Browser {
    exchange::Layout layout;
    common::UnitSide side;
  };
  std::map<QWebSocket*, Browser> browsers_;
  QTimer heartbeat_;
};

}  // namespace web
