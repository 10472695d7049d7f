// kestrane-web: the unit as a web page, for a tablet or any browser.
#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QSysInfo>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/quitsignal.h"
#include "common/version.h"
#include "platform/winapi/knownfolders.h"
#include "web/listenurls.h"
#include "web/pairing.h"
#include "web/servercertificate.h"
#include "web/terminalqr.h"
#include "web/unitpoller.h"
#include "web/unitserver.h"
#include "web/webargs.h"

namespace {

// The period handed to both pollers below.
constexpr int PollPeriodMs = 20;

bool ListenSomewhere(web::UnitServer& server, const QHostAddress& address, const web::WebArgs& args,
                     const QSslConfiguration* tls, QString* error) {
  // An explicit port gets one try; otherwise ports DefaultPort, DefaultPort+1, and so on are
  // tried, DefaultPortTries of them in all, and the first that listens wins.
  if (args.port) return server.Listen(address, *args.port, error, tls);
  for (int i = 0; i < web::DefaultPortTries; ++i) {
    if (server.Listen(address, quint16(web::DefaultPort + i), error, tls)) return true;
  }
  return false;
}

// This computer's addresses other browsers may use, for the certificate
// to name.
QList<QHostAddress> NetworkAddresses() {
  // Loopback and link-local addresses are left out.
  QList<QHostAddress> addresses;
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (!address.isLoopback() && !address.isLinkLocal()) addresses.append(address);
  return addresses;
}

QSslConfiguration ServerTls(const web::ServerCertificate& kept) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(kept.certificate);
  tls.setPrivateKey(kept.key);
  // Browsers are not asked for client certificates; the TLS version is 1.2 or later.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  return tls;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const web::ParsedWebArgs parsed = web::ParseWebArgs(arguments);
  // Help and version are checked before the parse error, so either one, when set, wins over a bad
  // argument.
  if (parsed.args.help) {
    std::fputs(web::WebUsageText(), stdout);
    return 0;
  }
  if (parsed.args.version) {
    std::printf("kestrane-web %s\n", common::Version());
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrane-web: %s\n%s", parsed.error.c_str(), web::WebUsageText());
    // Exit code 2 means a usage error, 1 a runtime failure.
    return 2;
  }
  // Created only after the early exits, which need no event loop.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("kestrane-web");
  // A negative descriptor means no notifier is made; otherwise a readable descriptor takes the
  // signal and ends exec() below.
  if (const int quitSignal = common::QuitSignalDescriptor(); quitSignal >= 0) {
    auto* notifier = new QSocketNotifier(quitSignal, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
      common::TakeQuitSignal();
      QCoreApplication::quit();
    });
  }
  // A refused socket is logged by the HTTP server as a missing handler; the
  // refusal is intended, so its warnings stay quiet.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.httpserver.warning=false"));

  const QHostAddress address(QString::fromStdString(parsed.args.listen));
  // An empty code doubles as the flag for plain HTTP: it decides below whether TLS, the pairing
  // lines and the QR code are used.
  const QString pairingCode = web::NeedsPairing(address) ? web::NewPairingCode() : QString();
  // Beyond loopback only HTTPS, with the certificate kept for it.
  std::optional<web::ServerCertificate> kept;
  std::optional<QSslConfiguration> tls;
  if (!pairingCode.isEmpty()) {
    const QString folder = QString::fromStdString(winapi::AppDataFolder());
    // Stored under the app data folder; --new-certificate asks for a replacement, naming the host
    // name and NetworkAddresses().
    auto certificate =
        web::KeptCertificate(folder, parsed.args.newCertificate, QSysInfo::machineHostName(), NetworkAddresses());
    if (!certificate) {
      std::fprintf(stderr, "kestrane-web: %s\n", certificate.problem().Text().c_str());
      return 1;
    }
    // kept is also needed after listening starts, for the fingerprint and the name checks.
    kept = *std::move(certificate);
    tls = ServerTls(*kept);
  }
  QString error;
  web::UnitPoller poller(PollPeriodMs);
  web::UnitPoller sideR(PollPeriodMs, poller);
  web::UnitServer server(poller, sideR, pairingCode);
  // A null configuration means plain HTTP.
  if (!ListenSomewhere(server, address, parsed.args, tls ? &*tls : nullptr, &error)) {
    std::fprintf(stderr, "kestrane-web: cannot listen on %s: %s\n", parsed.args.listen.c_str(),
                 error.toLocal8Bit().constData());
    return 1;
  }
  // Started only once a port is listening, since every failure path before this returns 1.
  poller.Start();

  QTextStream out(stdout);
  // Port() is the port actually bound, which may be a later try than DefaultPort.
  const QStringList urls = web::ListenUrls(address, server.Port(), QNetworkInterface::allAddresses());
  for (const QString& url : urls) out << "kestrane-web: open " << url << " in a browser\n";
  if (!pairingCode.isEmpty()) {
    out << "kestrane-web: pairing code " << pairingCode << " (asked once by each browser)\n";
    out << "kestrane-web: certificate SHA-256 fingerprint " << web::Fingerprint(kept->certificate)
        << (kept->made ? " (new" : " (kept") << " in " << QString::fromStdString(winapi::AppDataFolder())
        << "; a browser asks once whether to trust it: compare its fingerprint with this one)\n";
    for (const QString& url : urls) {
      const QHostAddress host(QUrl(url).host());
      // A printed host the certificate does not name only prints a warning; the server still runs.
      if (!web::CertificateNames(kept->certificate, host))
        out << "kestrane-web: the certificate does not name " << host.toString()
            << " (made when this computer had other addresses): --new-certificate makes one that does\n";
    }
    if (!urls.isEmpty()) {
      out << "kestrane-web: or scan this to open and pair:\n"
          << web::TerminalQrCode(urls.first() + QStringLiteral("pair?code=") + pairingCode);
    }
  }
  // Flushed before exec(), which does not return until the program quits.
  out.flush();
  return QCoreApplication::exec();
}
