/*
 * Serves the unit to browsers over HTTP or HTTPS: the layout pages, the pairing form, an optional
 * certificate download and a WebSocket per open page. Listen must succeed before any request
 * arrives. handleRequest then checks a request in a fixed order: host, WebSocket upgrade,
 * certificate, pairing, pages. An accepted WebSocket reaches AcceptSocket, which records its
 * layout and side in browsers_ and sends it the side poller's full view. After that, each poller's
 * ViewChanged is broadcast to the sockets of its side, keys from a socket go to that side's
 * poller, and a one-second timer sends every socket an empty message.
 */
#include "web/unitserver.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>

#include "web/pagebuilder.h"
#include "web/pairing.h"
#include "web/securelistener.h"
#include "web/unitpoller.h"
#include "web/unitview.h"

namespace web {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Each tick sends "{}" to every open socket, with no fields in it.
constexpr int HeartbeatMs = 1000;
// A key message is a few dozen bytes; anything far larger is not one.
constexpr qint64 LargestMessage = 1024;

// Matches the exact path only, so "/boeing/" or "/Boeing" give none; socket requests reuse it by
// prefixing '/' to their layout value.
std::optional<exchange::Layout> LayoutOfPage(const QString& path) {
  if (path == QLatin1String("/boeing")) return exchange::Layout::Boeing;
  if (path == QLatin1String("/airbus")) return exchange::Layout::Airbus;
  return std::nullopt;
}

// The side a page or socket address names: ?side=L or R, L when absent;
// none for anything else.
std::optional<common::UnitSide> SideOf(const QUrlQuery& query) {
  if (!query.hasQueryItem(QStringLiteral("side"))) return common::UnitSide::L;
  return common::ParseSide(query.queryItemValue(QStringLiteral("side")).toStdString());
}

// A page's own query, rebuilt from what it may hold: the side, screen only.
QString PageQuery(const QUrlQuery& query) {
  // Only side R is written, because L is what an absent side means; the screen value is dropped.
  // Example: "?screen=1&foo=2" has no side, so it is read as L and becomes "?screen".
  QStringList items;
  if (SideOf(query) == common::UnitSide::R) items << QStringLiteral("side=R");
  if (query.hasQueryItem(QStringLiteral("screen"))) items << QStringLiteral("screen");
  return items.isEmpty() ? QString() : QLatin1Char('?') + items.join(QLatin1Char('&'));
}

// Where the pairing form may send the browser on: a unit page, nowhere else.
QString SafeNext(const QString& next) {
  // Anything that is absolute, names a host, does not start with '/', or starts with "//" falls
  // back to "/", so the redirect stays on this server.
  const QUrl url(next);
  const QString path = url.path();
  if (!url.isRelative() || !url.host().isEmpty() || !next.startsWith(QLatin1Char('/')) ||
      next.startsWith(QLatin1String("//")))
    return QStringLiteral("/");
  // The query is rebuilt through PageQuery, so only side and screen carry over; for example
  // "/airbus?screen&x=1" becomes "/airbus?screen".
  if (path != QLatin1String("/") && !LayoutOfPage(path)) return QStringLiteral("/");
  return path + PageQuery(QUrlQuery(url));
}

// Pages are not cached, sniffed or sent a referrer. The policy allows only inline script and
// style, data: images and media, and same-origin or WebSocket connections. Forms may post only to
// this server, and the page may not be framed.
QHttpServerResponse Html(const QByteArray& body, Status status = Status::Ok) {
  QHttpServerResponse response("text/html; charset=utf-8", body, status);
  response.addHeader("Cache-Control", "no-store");
  response.addHeader("X-Content-Type-Options", "nosniff");
  response.addHeader("Referrer-Policy", "no-referrer");
  response.addHeader("Content-Security-Policy",
                     "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                     "img-src data:; media-src data:; connect-src 'self' ws: wss:; form-action 'self'; "
                     "frame-ancestors 'none'; base-uri 'none'");
  return response;
}

QHttpServerResponse Plain(const QByteArray& body, Status status) {
  QHttpServerResponse response("text/plain; charset=utf-8", body + "\n", status);
  response.addHeader("Cache-Control", "no-store");
  return response;
}

// Defaults to 303, so a POST to /pair is followed by a GET of the next page.
QHttpServerResponse Redirect(const QString& to, Status status = Status::SeeOther) {
  QHttpServerResponse response(status);
  response.addHeader("Location", to.toUtf8());
  response.addHeader("Cache-Control", "no-store");
  return response;
}

}  // namespace

// Both pages are built once here. Each poller's changes go only to browsers of its own side. The
// heartbeat starts at once, before Listen, and does nothing while no browser is connected.
UnitServer::UnitServer(UnitPoller& poller, UnitPoller& sideR, QString pairingCode, QObject* parent)
    : QAbstractHttpServer(parent),
      poller_(poller),
      sideR_(sideR),
      pairingCode_(std::move(pairingCode)),
      boeingPage_(BuildUnitPage(exchange::Layout::Boeing)),
      airbusPage_(BuildUnitPage(exchange::Layout::Airbus)) {
  connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &UnitServer::AcceptSocket);
  connect(&poller_, &UnitPoller::ViewChanged, this,
          [this](const QJsonObject& changed) { Broadcast(common::UnitSide::L, changed); });
  connect(&sideR_, &UnitPoller::ViewChanged, this,
          [this](const QJsonObject& changed) { Broadcast(common::UnitSide::R, changed); });
  heartbeat_.setInterval(HeartbeatMs);
  connect(&heartbeat_, &QTimer::timeout, this, &UnitServer::SendHeartbeat);
  heartbeat_.start();
}

UnitServer::~UnitServer() {
  // Cutting each socket's connections to this first keeps its disconnected handler, which erases
  // from browsers_, from running while the map is walked.
  for (auto& [socket, browser] : browsers_) {
    socket->disconnect(this);
    delete socket;
  }
}

bool UnitServer::Listen(const QHostAddress& address, quint16 port, QString* error, const QSslConfiguration* tls) {
  // The listener is parented to this, and so is freed with the server.
  QTcpServer* server = tls ? new SecureListener(*tls, this) : new QTcpServer(this);
  if (!server->listen(address, port)) {
    *error = server->errorString();
    delete server;
    return false;
  }
  // tcpServer_, secure_ and the certificate are set only once listening has succeeded.
  tcpServer_ = server;
  secure_ = tls != nullptr;
  // DER bytes, served at CertificatePath; a plain HTTP server leaves this empty and so never
  // serves that path.
  if (tls) certificate_ = tls->localCertificate().toDer();
  // Hands the listener to QAbstractHttpServer, which then delivers requests to handleRequest.
  bind(server);
  return true;
}

quint16 UnitServer::Port() const { return tcpServer_ ? tcpServer_->serverPort() : 0; }

bool UnitServer::IsPaired(const QByteArray& cookieHeader) const {
  // With no code every request counts as paired, and the loopback host check in handleRequest is
  // what limits access.
  if (pairingCode_.isEmpty()) return true;
  // The cookie holds the normalised code that /pair sets, so the comparison goes through
  // CodeMatches rather than plain equality.
  return CodeMatches(pairingCode_, QString::fromLatin1(CookieValue(cookieHeader, PairingCookie)));
}

// A false return makes QAbstractHttpServer call missingHandler, which sends the 404.
bool UnitServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const auto headers = request.headers();
  const QByteArray host = HeaderValue(headers, "Host");
  const QString path = request.url().path();
  const bool paired = IsPaired(HeaderValue(headers, "Cookie"));
  // Writes the response and returns true, so each branch can end with a single return.
  auto respond = [&](QHttpServerResponse&& response) {
    std::move(response).write(makeResponder(request, socket));
    return true;
  };
  // Without pairing only pages that name this computer may use the unit,
  // so no other site can reach it through a name that points here.
  if (pairingCode_.isEmpty() && !IsLoopbackHost(host))
    return respond(Plain("kestrane-web answers for this computer only", Status::Forbidden));

  // A WebSocket request the server takes over once this says it is handled;
  // an unhandled one is refused before the handshake completes.
  if (HeaderValue(headers, "Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
    // A true result lets the server finish the handshake and emit newWebSocketConnection. The
    // optionals here count as true when they hold a value, whatever that value is. Example:
    // "/socket?layout=airbus" with the pairing cookie and a matching Origin is accepted, because
    // an absent side reads as L; "layout=" is refused, because "/" is not a layout page.
    return path == QLatin1String("/socket") && paired && IsSameOrigin(HeaderValue(headers, "Origin"), host) &&
           LayoutOfPage(QLatin1Char('/') + request.query().queryItemValue(QStringLiteral("layout"))) &&
           SideOf(request.query());
  }

  const auto method = request.method();
  // HEAD is answered like GET.
  const bool get = method == QHttpServerRequest::Method::Get || method == QHttpServerRequest::Method::Head;
  // The certificate is no secret: a tablet fetches it to trust it, before
  // it is paired.
  if (path == QLatin1String(CertificatePath) && !certificate_.isEmpty() && get) {
    QHttpServerResponse response("application/x-x509-ca-cert", certificate_);
    response.addHeader("Content-Disposition", "attachment; filename=\"kestrane-web.crt\"");
    return respond(std::move(response));
  }
  if (path == QLatin1String("/pair")) {
    // GET, HEAD and POST are accepted here.
    if (!get && method != QHttpServerRequest::Method::Post)
      return respond(Plain("method not allowed", Status::MethodNotAllowed));
    // Forms send a blank as "+", which QUrlQuery keeps as it is.
    QString encoded = get ? request.url().query(QUrl::FullyEncoded) : QString::fromUtf8(request.body());
    const QUrlQuery form(encoded.replace(QLatin1Char('+'), QLatin1Char(' ')));
    const QString next = SafeNext(form.queryItemValue(QStringLiteral("next"), QUrl::FullyDecoded));
    // Without a code there is nothing to pair, so the browser is sent straight on.
    if (pairingCode_.isEmpty()) return respond(Redirect(next));
    if (!CodeMatches(pairingCode_, form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)))
      return respond(Html(BuildPairingPage(next, true), Status::Forbidden));
    QHttpServerResponse response = Redirect(next);
    // The cookie lasts 31536000 seconds (365 × 86400, one year). It is HttpOnly and SameSite
    // Strict, and Secure only when served over HTTPS.
    response.addHeader("Set-Cookie", QByteArray(PairingCookie) + '=' + NormalisedCode(pairingCode_) +
                                         "; Path=/; Max-Age=31536000; HttpOnly; SameSite=Strict" +
                                         (secure_ ? "; Secure" : ""));
    return respond(std::move(response));
  }

  const auto page = LayoutOfPage(path);
  // Any other path goes to missingHandler.
  if (path != QLatin1String("/") && !page) return false;
  // The side is checked before the method and before pairing, so a bad side gets 400 even from an
  // unpaired browser.
  if (!SideOf(request.query())) return respond(Plain("side: L or R", Status::BadRequest));
  if (!get) return respond(Plain("method not allowed", Status::MethodNotAllowed));
  const QString query = request.url().query();
  if (!paired) {
    // The pairing page carries the asked-for address, passed through SafeNext, as where to go
    // after pairing; it is served with 200.
    const QString next = SafeNext(path + (query.isEmpty() ? QString() : QLatin1Char('?') + query));
    return respond(Html(BuildPairingPage(next, false)));
  }
  if (!page) {
    // The page of the gauge that is loaded; Boeing when none is.
    const auto loaded = poller_.LoadedLayout().value_or(exchange::Layout::Boeing);
    const QString to = QLatin1Char('/') + PageName(loaded);
    // Example: with the Airbus gauge loaded, "/?screen" is sent on to "/airbus?screen" with 302.
    return respond(Redirect(to + PageQuery(request.query()), Status::Found));
  }
  return respond(Html(*page == exchange::Layout::Boeing ? boeingPage_ : airbusPage_));
}

void UnitServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponse response = Plain("not found", Status::NotFound);
  std::move(response).write(makeResponder(request, socket));
}

void UnitServer::AcceptSocket() {
  // Drains every connection that is waiting, not just one per signal.
  while (hasPendingWebSocketConnections()) {
    // Takes ownership from the unique_ptr; from here on the server owns the socket through
    // parenting and through browsers_.
    QWebSocket* socket = nextPendingWebSocketConnection().release();
    socket->setParent(this);
    // The request was checked before the handshake; only its page is left.
    const QUrlQuery query(socket->requestUrl());
    const auto layout = LayoutOfPage(QLatin1Char('/') + query.queryItemValue(QStringLiteral("layout")));
    const auto side = SideOf(query);
    // Checked again here, since the socket's own URL is all that is left to read.
    if (!layout || !side) {
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
      socket->deleteLater();
      continue;
    }
    // Both the whole message and each frame are capped at LargestMessage bytes.
    socket->setMaxAllowedIncomingMessageSize(LargestMessage);
    socket->setMaxAllowedIncomingFrameSize(LargestMessage);
    browsers_[socket] = {*layout, *side};
    UnitPoller& poller = PollerOf(*side);
    // Side R is asked for once a browser shows it, and polled from then on.
    if (!poller.IsStarted()) poller.Start();
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& message) { OnMessage(socket, message); });
    // deleteLater is used because the socket is still emitting this signal.
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
      browsers_.erase(socket);
      socket->deleteLater();
    });
    // The first message is the side's whole view, in the same {"fields": ...} shape as later
    // changes, so the page handles both alike.
    socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(QJsonObject{{"fields", poller.View()}}).toJson(QJsonDocument::Compact)));
  }
}

void UnitServer::OnMessage(QWebSocket* socket, const QString& message) {
  const auto it = browsers_.find(socket);
  // Messages from a socket already removed are dropped.
  if (it == browsers_.end()) return;
  const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
  // Invalid JSON, a non-object or a missing or non-string "key" all give an empty key, and the
  // message is ignored.
  const QString key = document.object().value(QStringLiteral("key")).toString();
  if (key.isEmpty()) return;
  // A full queue is shown on the page that pressed, not lost unseen.
  if (PollerOf(it->second.side).Press(it->second.layout, key.toStdString()) == UnitPoller::PressResult::QueueFull)
    socket->sendTextMessage(QStringLiteral(R"({"keysFull":true})"));
}

void UnitServer::Broadcast(common::UnitSide side, const QJsonObject& changedFields) {
  // Serialised once and then sent to each browser whose side matches.
  const QString message =
      QString::fromUtf8(QJsonDocument(QJsonObject{{"fields", changedFields}}).toJson(QJsonDocument::Compact));
  for (auto& [socket, browser] : browsers_) {
    if (browser.side == side) socket->sendTextMessage(message);
  }
}

void UnitServer::SendHeartbeat() {
  for (auto& [socket, browser] : browsers_) socket->sendTextMessage(QStringLiteral("{}"));
}

}  // namespace web
