// kestrane-web: the unit as a web page, for a tablet or any browser.
#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <vector>

#include "common/quitsignal.h"
#include "common/version.h"
#include "web/listenurls.h"
#include "web/pairing.h"
#include "web/terminalqr.h"
#include "web/unitpoller.h"
#include "web/unitserver.h"
#include "web/webargs.h"

namespace {

constexpr int PollPeriodMs = 20;

bool ListenSomewhere(web::UnitServer& server, const QHostAddress& address, const web::WebArgs& args, QString* error) {
  if (args.port) return server.Listen(address, *args.port, error);
  for (int i = 0; i < web::DefaultPortTries; ++i) {
    if (server.Listen(address, quint16(web::DefaultPort + i), error)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const web::ParsedWebArgs parsed = web::ParseWebArgs(arguments);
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
    return 2;
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("kestrane-web");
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
  const QString pairingCode = web::NeedsPairing(address) ? web::NewPairingCode() : QString();
  web::UnitPoller poller(PollPeriodMs);
  web::UnitServer server(poller, pairingCode);
  QString error;
  if (!ListenSomewhere(server, address, parsed.args, &error)) {
    std::fprintf(stderr, "kestrane-web: cannot listen on %s: %s\n", parsed.args.listen.c_str(),
                 error.toLocal8Bit().constData());
    return 1;
  }
  poller.Start();

  QTextStream out(stdout);
  const QStringList urls = web::ListenUrls(address, server.Port(), QNetworkInterface::allAddresses());
  for (const QString& url : urls) out << "kestrane-web: open " << url << " in a browser\n";
  if (!pairingCode.isEmpty()) {
    out << "kestrane-web: pairing code " << pairingCode << " (asked once by each browser)\n";
    if (!urls.isEmpty()) {
      out << "kestrane-web: or scan this to open and pair:\n"
          << web::TerminalQrCode(urls.first() + QStringLiteral("pair?code=") + pairingCode);
    }
  }
  out.flush();
  return QCoreApplication::exec();
}
