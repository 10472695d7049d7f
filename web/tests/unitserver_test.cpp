// The server browsers talk to, driven as a browser would over loopback
// against a real offset server: what is served and what is not, pairing,
// the WebSocket's checks, the pushed changes and the keys.
#include "web/unitserver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>
#include <functional>
#include <memory>

#include "platform/exchange/sideshift.h"
#include "sim/offsets/tests/runningserver.h"
#include "web/unitpoller.h"

namespace web {
namespace {

namespace eb = exchange::boeing;
namespace ea = exchange::airbus;

using offsets::testing::RunningServer;

// Qt's networking and timers need a core application. One is made on first use and kept for the
// whole run, so later tests return at once. argc and argv are static because QCoreApplication
// keeps referring to them after construction.
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "web_server_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  (void)application;
}

// Pumps the event loop in slices of up to 10 ms until done() holds, and gives up after ms
// milliseconds. The offset server, the pollers' timers, the HTTP server and the sockets all share
// this thread, so they only make progress inside this loop.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// What a test checks of an HTTP answer; status stays 0 when no HTTP status came back.
struct Reply {
  int status = 0;
  QByteArray body;
  QByteArray location;
  QByteArray setCookie;
};

// A browser's socket, with every message it got merged into one view.
struct Browser {
  // The origin given becomes the socket's Origin, which the server checks at the handshake.
  explicit Browser(const QString& origin = {}) : socket(origin) {
    QObject::connect(&socket, &QWebSocket::connected, [this] { connected = true; });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
      // Each text message is parsed as a JSON object. Its "fields" object carries view fields, and
      // a true "keysFull" marks one refused key.
      const QJsonObject fields = QJsonDocument::fromJson(text.toUtf8()).object()["fields"].toObject();
      // A refusal is counted before the empty-fields return, so a message that carries only
      // keysFull still counts.
      if (QJsonDocument::fromJson(text.toUtf8()).object()["keysFull"].toBool()) ++keysFull;
      if (fields.isEmpty()) return;
      // messages keeps each delta in arrival order, so a test can check exactly what the last push
      // held. view merges them, with later values overwriting earlier ones.
      messages.append(fields);
      for (auto it = fields.begin(); it != fields.end(); ++it) view[it.key()] = it.value();
    });
  }
  QWebSocket socket;
  bool connected = false;
  bool closed = false;
  QList<QJsonObject> messages;
  QJsonObject view;
  int keysFull = 0;
};

class UnitServerTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }

  // With an empty pairing code, loopback requests go unchallenged. With a code, even these
  // loopback requests meet the pairing form. Both pollers use a 10 ms period, and side R's is
  // built over side L's session.
  void Start(const QString& pairingCode = {}) {
    poller = std::make_unique<UnitPoller>(10);
    sideR = std::make_unique<UnitPoller>(10, *poller);
    server = std::make_unique<UnitServer>(*poller, *sideR, pairingCode);
    QString error;
    // Port 0 lets the system pick a free port, which Port() then gives to Base() and Open().
    ASSERT_TRUE(server->Listen(QHostAddress("127.0.0.1"), 0, &error)) << error.toStdString();
    // Only side L's poller is started here.
    poller->Start();
  }

  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server->Port()); }

  Reply Request(const QByteArray& method, const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers = {},
                const QByteArray& body = {}) {
    QNetworkRequest request(QUrl(Base() + path));
    // Redirects are not followed, so a 302 or 303 and its Location reach the test as sent.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // A manager of its own, so no cookie is kept between requests.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    // A request that never finishes fails the test here, yet its reply fields are still read and
    // returned.
    EXPECT_TRUE(WaitFor([&] { return reply->isFinished(); })) << path.toStdString();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeader("Location"), reply->rawHeader("Set-Cookie")};
  }

  void Open(Browser& browser, const QString& path, const QByteArray& cookie = {}) {
    // The socket uses the HTTP server's own port; the path carries the layout and side the page
    // asks for.
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(server->Port()).arg(path)));
    if (!cookie.isEmpty()) request.setRawHeader("Cookie", cookie);
    browser.socket.open(request);
  }

  // Writes side L's title field in the offset server's block; the poller picks it up on its next
  // poll once the gauge is operational.
  void SetBoeingTitle(const char* title) { block.WriteText(exchange::Title.offset, exchange::Title.width, title); }

  // The offset server is built with the fixture, so it runs before Start() makes the pollers, and
  // tests can set its bytes first.
  RunningServer block;
  std::unique_ptr<UnitPoller> poller;
  std::unique_ptr<UnitPoller> sideR;
  std::unique_ptr<UnitServer> server;
};

// "/" redirects to the loaded gauge's page and keeps the query, except side=L. Both pages are
// served whichever gauge is loaded. Other paths, a trailing slash or an encoded climb out of the
// root give 404, and /socket without an upgrade also gives 404. Unknown sides give 400 and non-GET
// verbs give 405.
TEST_F(UnitServerTest, ServesThePagesAndNothingElse) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  Start();
  // Where "/" leads depends on the loaded layout, so the first poll must already have found the
  // gauge.
  ASSERT_TRUE(WaitFor([&] { return poller->LoadedLayout() == exchange::Layout::Boeing; }));
  struct Case {
    QByteArray method;
    QString path;
    int status;
    QByteArray location;
    QByteArray bodyPart;
  } cases[] = {
      {"GET", "/", 302, "/boeing", ""},
      {"GET", "/?screen", 302, "/boeing?screen", ""},
      {"GET", "/boeing", 200, "", "const LAYOUT = {\"anchors\""},
      {"GET", "/airbus", 200, "", "Kestrane (Airbus)"},
      {"GET", "/boeing?screen", 200, "", "const LAYOUT"},
      {"GET", "/boeing?side=R", 200, "", "const LAYOUT"},
      {"GET", "/boeing?side=X", 400, "", ""},
      {"GET", "/?side=R&screen", 302, "/boeing?side=R&screen", ""},
      {"GET", "/?side=L", 302, "/boeing", ""},
      {"GET", "/unit.js", 404, "", ""},
      {"GET", "/web/unit.html", 404, "", ""},
      {"GET", "/picture/boeing", 404, "", ""},
      {"GET", "/boeing/", 404, "", ""},
      {"GET", "/%2e%2e/%2e%2e/etc/passwd", 404, "", ""},
      {"GET", "/socket", 404, "", ""},
      {"POST", "/boeing", 405, "", ""},
      {"DELETE", "/", 405, "", ""},
  };
  for (const Case& c : cases) {
    const Reply reply = Request(c.method, c.path);
    EXPECT_EQ(reply.status, c.status) << c.method.toStdString() << " " << c.path.toStdString();
    EXPECT_EQ(reply.location, c.location) << c.path.toStdString();
    EXPECT_TRUE(reply.body.contains(c.bodyPart)) << c.path.toStdString();
  }
  // The unit's picture travels inside the page.
  EXPECT_TRUE(Request("GET", "/boeing").body.contains("src=\"data:image/png;base64,iVBOR"));

  // Switching the loaded gauge changes where "/" leads, with no restart of the server.
  block.SetGauge(exchange::AirbusGaugeId, 1);
  ASSERT_TRUE(WaitFor([&] { return poller->LoadedLayout() == exchange::Layout::Airbus; }));
  EXPECT_EQ(Request("GET", "/").location, "/airbus");
}

TEST_F(UnitServerTest, OnLoopbackAnotherHostNameIsRefused) {
  Start();
  // On loopback a Host of localhost is accepted, while any other name gets 403 and no page.
  EXPECT_EQ(Request("GET", "/boeing", {{"Host", "localhost"}}).status, 200);
  // A name of another site that resolves here (DNS rebinding).
  EXPECT_EQ(Request("GET", "/boeing", {{"Host", "attacker.example"}}).status, 403);
}

TEST_F(UnitServerTest, BeyondLoopbackOnlyThePairingFormUntilTheCodeIsGiven) {
  Start("K7QM-4XPD");
  // The form replaces the page and carries the requested path and query in a value attribute, so
  // pairing can return there.
  const Reply form = Request("GET", "/boeing?screen");
  EXPECT_EQ(form.status, 200);
  EXPECT_TRUE(form.body.contains("Pairing code"));
  EXPECT_FALSE(form.body.contains("const LAYOUT"));
  EXPECT_TRUE(form.body.contains("value=\"/boeing?screen\""));

  // A code that is one character off is refused with 403 and sets no cookie.
  const Reply wrong = Request("POST", "/pair", {}, "code=K7QM-4XPE&next=/boeing");
  EXPECT_EQ(wrong.status, 403);
  EXPECT_TRUE(wrong.setCookie.isEmpty());
  EXPECT_TRUE(wrong.body.contains("not the one"));

  // Codes match without case or separator: k7qm+4xpd, where + is a form-encoded space, pairs and
  // is stored as K7QM4XPD. The encoded next decodes to /boeing?screen, which becomes the 303's
  // Location.
  const Reply right = Request("POST", "/pair", {}, "code=k7qm+4xpd&next=%2Fboeing%3Fscreen");
  EXPECT_EQ(right.status, 303);
  EXPECT_EQ(right.location, "/boeing?screen");
  EXPECT_TRUE(right.setCookie.startsWith("kestrane_pairing=K7QM4XPD;")) << right.setCookie.toStdString();
  // HttpOnly keeps page scripts from reading the pairing cookie.
  EXPECT_TRUE(right.setCookie.contains("HttpOnly"));

  // The QR code's link pairs in one step; `next` never leads off the unit.
  struct Case {
    const char* query;
    const char* location;
  } cases[] = {
      {"code=K7QM-4XPD", "/"},
      {"code=K7QM-4XPD&next=/airbus", "/airbus"},
      {"code=K7QM-4XPD&next=http://attacker.example/", "/"},
      {"code=K7QM-4XPD&next=//attacker.example/", "/"},
      {"code=K7QM-4XPD&next=/etc/passwd", "/"},
  };
  // Each GET /pair answers 303. next is kept only when it is a page path; an absolute URL, a
  // scheme-relative //host and any other path all fall back to "/".
  for (const Case& c : cases) {
    const Reply reply = Request("GET", QStringLiteral("/pair?") + c.query);
    EXPECT_EQ(reply.status, 303) << c.query;
    EXPECT_EQ(reply.location, c.location) << c.query;
  }

  // The cookie, sent back as a browser would send it, opens the page. The same cookie name with
  // another value still gets the form.
  const Reply page = Request("GET", "/boeing", {{"Cookie", "kestrane_pairing=K7QM4XPD"}});
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.body.contains("const LAYOUT"));
  EXPECT_FALSE(Request("GET", "/boeing", {{"Cookie", "kestrane_pairing=AAAAAAAA"}}).body.contains("const LAYOUT"));
}

TEST_F(UnitServerTest, SocketIsRefusedWithoutPairingOrFromAnotherSite) {
  Start("K7QM-4XPD");
  // Refused cases: no cookie, a wrong cookie, a right cookie from a foreign Origin, an unknown
  // layout or side, and a socket opened on a page path.
  struct Case {
    const char* path;
    QByteArray cookie;
    QString origin;
    bool opens;
  } cases[] = {
      {"/socket?layout=boeing", "", "", false},
      {"/socket?layout=boeing", "kestrane_pairing=AAAA-AAAA", "", false},
      {"/socket?layout=boeing", "kestrane_pairing=K7QM4XPD", "http://attacker.example", false},
      {"/socket?layout=boeing", "kestrane_pairing=K7QM4XPD", "", true},
      {"/socket?layout=airbus", "kestrane_pairing=K7QM4XPD", "", true},
      {"/socket?layout=other", "kestrane_pairing=K7QM4XPD", "", false},
      {"/socket?layout=boeing&side=R", "kestrane_pairing=K7QM4XPD", "", true},
      {"/socket?layout=boeing&side=X", "kestrane_pairing=K7QM4XPD", "", false},
      {"/boeing?layout=boeing", "kestrane_pairing=K7QM4XPD", "", false},
  };
  for (const Case& c : cases) {
    Browser browser(c.origin);
    Open(browser, c.path, c.cookie);
    // A socket counts as open once its first message, the whole view, arrives. Refused sockets
    // close without one, so waiting for either keeps each case short.
    ASSERT_TRUE(WaitFor([&] { return !browser.messages.isEmpty() || browser.closed; })) << c.path;
    EXPECT_EQ(!browser.messages.isEmpty(), c.opens) << c.path << " " << c.cookie.toStdString();
    if (!c.opens) {
      // A refused socket must not have received any view fields before it closed.
      EXPECT_TRUE(browser.view.isEmpty());
    }
  }
}

// Each browser first gets the whole view, screen and status words included, and after that only
// pushes of the fields that changed.
TEST_F(UnitServerTest, EveryBrowserGetsTheWholeViewThenOnlyWhatChanged) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  SetBoeingTitle("INIT/REF INDEX");
  Start();
  Browser captain, firstOfficer;
  Open(captain, "/socket?layout=boeing");
  Open(firstOfficer, "/socket?layout=boeing");
  for (Browser* b : {&captain, &firstOfficer}) {
    ASSERT_TRUE(WaitFor([&] { return b->view["title"].toString() == "INIT/REF INDEX"; }));
    EXPECT_EQ(b->view["status.boeing"].toString(), "Operational");
  }
  // Counting messages before the change shows that the change arrived as a new push.
  const qsizetype before = captain.messages.size();
  SetBoeingTitle("ACT RTE LEGS");
  for (Browser* b : {&captain, &firstOfficer}) {
    ASSERT_TRUE(WaitFor([&] { return b->view["title"].toString() == "ACT RTE LEGS"; }));
  }
  ASSERT_GT(captain.messages.size(), before);
  // The push after the title change holds the title alone; the status, being unchanged, is not
  // sent again.
  EXPECT_EQ(captain.messages.last(), (QJsonObject{{"title", "ACT RTE LEGS"}}));

  // The simulator goes away: every page says so, and the screen stays.
  block.Stop();
  // When the offset server stops, the link closes. The poller then sets only status fields, so the
  // status word changes while the screen fields keep their last values.
  ASSERT_TRUE(WaitFor([&] { return captain.view["status.boeing"].toString() == "No FSUIPC Connection"; }));
  EXPECT_EQ(captain.view["title"].toString(), "ACT RTE LEGS");
  // The gauge is set again on the restarted server. Reconnecting can outlast the default 5 s wait,
  // so this wait is 10 s.
  ASSERT_TRUE(block.Restart());
  block.SetGauge(exchange::BoeingGaugeId, 1);
  ASSERT_TRUE(WaitFor([&] { return firstOfficer.view["status.boeing"].toString() == "Operational"; }, 10000));
}

// Left alone it polls as the desktop display does at rest; a key, or a
// change the simulator makes by itself, brings the set rate back at once.
TEST_F(UnitServerTest, AtRestUntilAKeyOrAChange) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  SetBoeingTitle("INIT/REF INDEX");
  Start();
  Browser browser;
  Open(browser, "/socket?layout=boeing");
  ASSERT_TRUE(WaitFor([&] { return browser.view["title"].toString() == "INIT/REF INDEX"; }));
  // After quiet polls, the pace drops the timer to the rest period.
  ASSERT_TRUE(WaitFor([&] { return poller->PeriodMs() == exchange::PollPace::RestPeriodMs; }));
  // Press calls Pace(true) itself, so the 10 ms period is back as soon as Press returns, with no
  // poll in between.
  ASSERT_EQ(poller->Press(exchange::Layout::Boeing, "LEGS"), UnitPoller::PressResult::Queued);
  EXPECT_EQ(poller->PeriodMs(), 10) << "a key";
  block.TakeRingPresses();  // the gauge takes it
  // With the key taken and nothing changing, the pace falls back to rest.
  ASSERT_TRUE(WaitFor([&] { return poller->PeriodMs() == exchange::PollPace::RestPeriodMs; }));
  // The new title differs in its bytes, so the next poll reads a changed screen, pushes it, and
  // the pace returns to the set period.
  SetBoeingTitle("ACT RTE   LEGS");
  ASSERT_TRUE(WaitFor([&] { return browser.view["title"].toString() == "ACT RTE   LEGS"; }));
  EXPECT_EQ(poller->PeriodMs(), 10) << "a change";
}

// Keys are looked up in the layout of the page that sent them, not the loaded gauge's layout: the
// airbus page writes airbus offsets while the boeing gauge is loaded.
TEST_F(UnitServerTest, KeysFromAPageAreWrittenInItsLayout) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  Start();
  Browser boeing, airbus;
  Open(boeing, "/socket?layout=boeing");
  Open(airbus, "/socket?layout=airbus");
  // The airbus page is only waited on for its first message, because its status word here is Wrong
  // Gauge Loaded.
  ASSERT_TRUE(
      WaitFor([&] { return boeing.view["status.boeing"].toString() == "Operational" && !airbus.messages.isEmpty(); }));
  // Named keys set their flag to 1, and 6R sets the flag at LineSelectFlags + 11. A letter writes
  // its own code to TypedChar, and CLR writes ClearKey there.
  struct Case {
    Browser* page;
    const char* message;
    uint16_t offset;
    uint8_t value;
  } cases[] = {
      {&boeing, R"({"key":"LEGS"})", eb::LegsFlag, 1},
      {&boeing, R"({"key":"6R"})", eb::LineSelectFlags + 11, 1},
      {&boeing, R"({"key":"A"})", eb::TypedChar, 'A'},
      {&boeing, R"({"key":"CLR"})", eb::TypedChar, eb::ClearKey},
      {&airbus, R"({"key":"MCDU MENU"})", ea::McduMenuFlag, 1},
      {&airbus, R"({"key":"6R"})", ea::LineSelectFlags + 11, 1},
      {&airbus, R"({"key":"CLR"})", ea::TypedChar, ea::ClearKey},
  };
  using Presses = std::vector<RunningServer::RingPress>;
  for (const Case& c : cases) {
    c.page->socket.sendTextMessage(QString::fromLatin1(c.message));
    Presses taken;
    EXPECT_TRUE(WaitFor([&] { return !(taken = block.TakeRingPresses()).empty(); }, 3000)) << c.message;
    // Each key is expected to make exactly one ring entry.
    EXPECT_EQ(taken, (Presses{{c.offset, c.value}})) << c.message;
  }
  // What is not a key is dropped, and the server goes on serving.
  for (const QString& junk :
       {QStringLiteral("not json"), QStringLiteral(R"({"key":"DEL"})"), QStringLiteral(R"({"key":42})"),
        QStringLiteral(R"(["LEGS"])"), QString(4096, QLatin1Char('A'))}) {
    // Not JSON, an unknown name, a non-string key, an array and a 4096-character message are each
    // dropped without reply.
    airbus.socket.sendTextMessage(junk);
  }
  boeing.socket.sendTextMessage(R"({"key":"RTE"})");
  Presses taken;
  EXPECT_TRUE(WaitFor([&] { return !(taken = block.TakeRingPresses()).empty(); }, 3000));
  // TakeRingPresses returns everything waiting, so this exact one-entry match also shows that no
  // junk reached the ring.
  EXPECT_EQ(taken, (Presses{{eb::RteFlag, 1}}));
  Browser late;
  Open(late, "/socket?layout=boeing");
  // A new socket still opens after the junk, so the server kept serving.
  EXPECT_TRUE(WaitFor([&] { return !late.messages.isEmpty(); }));
}

// A gauge taking the key ring at every step, until `count` characters came.
std::string TakeTypedKeys(RunningServer& block, size_t count) {
  // Drains the ring on every event-loop pass. A TypedChar press adds its character and any other
  // press adds '?', so a wrong key shows in the string. After 5 s it returns whatever came, even
  // if short, and the caller's comparison reports it.
  std::string taken;
  WaitFor(
      [&] {
        for (auto [offset, value] : block.TakeRingPresses())
          taken.push_back(offset == eb::TypedChar ? char(value) : '?');
        return taken.size() >= count;
      },
      5000);
  return taken;
}

TEST_F(UnitServerTest, AFastBurstArrivesWholeAndInOrderFromEveryBrowser) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  Start();
  Browser captain, firstOfficer;
  Open(captain, "/socket?layout=boeing");
  Open(firstOfficer, "/socket?layout=boeing");
  ASSERT_TRUE(WaitFor(
      [&] { return captain.view["status.boeing"].toString() == "Operational" && !firstOfficer.messages.isEmpty(); }));
  // All four of the captain's keys are sent before any of the first officer's three.
  for (const char* key : {"K", "S", "E", "A"})
    captain.socket.sendTextMessage(QStringLiteral(R"({"key":"%1"})").arg(key));
  for (const char* key : {"SP", "K", "K"})
    firstOfficer.socket.sendTextMessage(QStringLiteral(R"({"key":"%1"})").arg(key));
  // SP types a space. The seven keys arrive exactly as sent, KSEA then a space then KK, with
  // nothing lost or reordered between the two browsers.
  EXPECT_EQ(TakeTypedKeys(block, 7), "KSEA KK");
  // Seven keys fit in the queue, so no refusal is pushed.
  EXPECT_EQ(captain.keysFull, 0);
}

TEST_F(UnitServerTest, AFullQueueIsToldToThePageThatPressed) {
  block.SetGauge(exchange::BoeingGaugeId, 1);
  Start();
  Browser browser;
  Open(browser, "/socket?layout=boeing");
  ASSERT_TRUE(WaitFor([&] { return browser.view["status.boeing"].toString() == "Operational"; }));
  // Nothing takes the keys: the queue fills, and what does not fit is refused.
  const int pressed = int(exchange::KeyQueue::DefaultCapacity) + 3;
  // The ring is never drained here, so presses beyond the queue's capacity are refused.
  for (int i = 0; i < pressed; ++i) browser.socket.sendTextMessage(R"({"key":"A"})");
  // Exactly three refusals arrive, one keysFull message to this page for each press past the
  // capacity.
  ASSERT_TRUE(WaitFor([&] { return browser.keysFull == 3; }));
  // Once the gauge takes them, every kept key arrives.
  EXPECT_EQ(TakeTypedKeys(block, exchange::KeyQueue::DefaultCapacity).size(), exchange::KeyQueue::DefaultCapacity);
}

// Pages of side R: their view is side R's block, their keys go to side R's
// ring, and side R is asked for only once such a page is open.
TEST_F(UnitServerTest, ASideRPageShowsAndTypesOnSideROnly) {
  using common::UnitSide;
  using exchange::OnSide;
  block.SetGauge(exchange::BoeingGaugeId, 1);
  SetBoeingTitle("ACT RTE LEGS");
  Start();
  Browser left, right;
  Open(left, "/socket?layout=boeing");
  ASSERT_TRUE(WaitFor([&] { return left.view["title"].toString() == "ACT RTE LEGS"; }));
  // Side R's request byte stays 0 while only side-L pages are open.
  EXPECT_EQ(block.Byte(exchange::SideRRequest), 0) << "no side-R page yet";

  Open(right, "/socket?layout=boeing&side=R");
  // Opening a side=R page sets the SideRRequest byte to 1.
  ASSERT_TRUE(WaitFor([&] { return block.Byte(exchange::SideRRequest) == 1; })) << "asked for side R";
  // The gauge opens side R.
  const uint32_t id = exchange::BoeingGaugeId;
  // Plays the gauge on side R: the gauge id low byte first, then status 1, written at side R's
  // copy of the GaugeId offset.
  block.Write(OnSide(UnitSide::R, exchange::GaugeId.offset),
              std::string{char(id), char(id >> 8), char(id >> 16), char(id >> 24), char(1)});
  block.WriteText(OnSide(UnitSide::R, exchange::Title.offset), exchange::Title.width, "INIT/REF INDEX");
  ASSERT_TRUE(WaitFor([&] { return right.view["title"].toString() == "INIT/REF INDEX"; }));
  EXPECT_EQ(right.view["status.boeing"].toString(), "Operational");
  // The side-L page keeps its own title.
  EXPECT_EQ(left.view["title"].toString(), "ACT RTE LEGS");

  using Presses = std::vector<RunningServer::RingPress>;
  right.socket.sendTextMessage(R"({"key":"A"})");
  Presses taken;
  EXPECT_TRUE(
      WaitFor([&] { return !(taken = block.TakeRingPresses(OnSide(UnitSide::R, exchange::KeyRing))).empty(); }));
  EXPECT_EQ(taken, (Presses{{eb::TypedChar, 'A'}}));
  left.socket.sendTextMessage(R"({"key":"B"})");
  EXPECT_TRUE(WaitFor([&] { return !(taken = block.TakeRingPresses()).empty(); }));
  EXPECT_EQ(taken, (Presses{{eb::TypedChar, 'B'}}));
  // Side L's key reached side L's ring only; side R's ring stays empty.
  EXPECT_TRUE(block.RingPresses(OnSide(UnitSide::R, exchange::KeyRing)).empty());
}

}  // namespace
}  // namespace web
