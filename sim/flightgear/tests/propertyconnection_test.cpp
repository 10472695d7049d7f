/*
 * Tests PropertyConnection against a FakePropertyServer on loopback, driving it only through Poll,
 * as a frame loop would. The Fixture builds a connection to the fake's port with a short retry
 * delay and collects every report line. Connect waits until the connection is up and the server
 * has counted as many connections as the connection's generation. GetAll issues gets and polls
 * until every callback has fired. Tests then switch on the fake's faults (delay, silence,
 * disconnect, raw bytes) and check the answers, timeouts, generation counts, lastProblem text and
 * the exact reports.
 */
#include "sim/flightgear/propertyconnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/flightgear/tests/fakepropertyserver.h"
#include "sim/flightgear/tests/pollwait.h"
#include "sim/offsets/tests/portreservation.h"

namespace flightgear {
namespace {

using std::chrono::milliseconds;
using testing::FakePropertyServer;
using testing::PollUntil;

struct Fixture {
  // The first answer is allowed no longer than the others unless given.
  explicit Fixture(milliseconds answerTimeout = milliseconds(2000), milliseconds firstAnswerTimeout = milliseconds(0))
      : connection(Make(server.port(), answerTimeout, firstAnswerTimeout)) {}
  PropertyConnection Make(uint16_t port, milliseconds answerTimeout, milliseconds firstAnswerTimeout) {
    PropertyConnection::Settings settings;
    settings.port = port;
    settings.answerTimeout = answerTimeout;
    // The first-answer limit is never below the usual one: with the default 0 it equals
    // answerTimeout, and with 100 and 3000 the first answer may take 3000 ms.
    settings.firstAnswerTimeout = std::max(answerTimeout, firstAnswerTimeout);
    // A 50 ms retry delay keeps reconnects well inside PollUntil's two-second limit.
    settings.retryDelay = milliseconds(50);
    settings.report = [this](const std::string& line) { reports.push_back(line); };
    return PropertyConnection(settings);
  }
  // Until both ends hold the connection, so what the server does next
  // reaches this one.
  bool Connect() {
    // Comparing ConnectionCount with generation makes sure the server has accepted this very
    // connection, not only an earlier one, before a test switches on faults.
    return PollUntil([&] { connection.Poll(); },
                     [&] { return connection.connected() && server.ConnectionCount() == connection.generation(); });
  }
  // Asks for each path and waits for every answer.
  std::vector<std::string> GetAll(const std::vector<std::string>& paths) {
    std::vector<std::string> values;
    for (const auto& path : paths) {
      // Callbacks append in arrival order, so the result's order is the order of the answers.
      EXPECT_TRUE(connection.Get(path, [&](std::string_view value) { values.emplace_back(value); }));
    }
    // The PollUntil result is ignored: on timeout the vector comes back short, and the caller's
    // comparison fails.
    PollUntil([&] { connection.Poll(); }, [&] { return values.size() == paths.size(); });
    return values;
  }

  // Declaration order matters: reports and server are built before connection, whose initializer
  // reads server.port() and whose report callback appends to reports.
  std::vector<std::string> reports;
  FakePropertyServer server;
  PropertyConnection connection;
};

TEST(PropertyConnection, AnswersComeBackInOrderAndASetIsReadBack) {
  Fixture f;
  f.server.SetProperty("/position/latitude-deg", "47.449");
  f.server.SetProperty("/instrumentation/nav[0]/nav-id", "SEA");
  ASSERT_TRUE(f.Connect());
  // The missing path is answered with an empty line, which arrives as an empty value in third
  // place.
  EXPECT_EQ(f.GetAll({"/instrumentation/nav[0]/nav-id", "/position/latitude-deg", "/not/there"}),
            (std::vector<std::string>{"SEA", "47.449", ""}));

  ASSERT_TRUE(f.connection.Set("/instrumentation/nav[0]/frequencies/selected-mhz", "116.80"));
  EXPECT_EQ(f.GetAll({"/instrumentation/nav[0]/frequencies/selected-mhz"}), std::vector<std::string>{"116.80"});
  const auto received = f.server.Received();
  ASSERT_FALSE(received.empty());
  // The first line the server receives is data, sent before any get.
  EXPECT_EQ(received.front(), "data");
  EXPECT_EQ(f.reports,
            std::vector<std::string>{"connected to FlightGear at 127.0.0.1:" + std::to_string(f.server.port())});
}

TEST(PropertyConnection, RefusesPathsAndValuesThatWouldBreakTheLine) {
  Fixture f;
  ASSERT_TRUE(f.Connect());
  struct Case {
    std::string path, value;
    bool pathOk, valueOk;
  };
  // Paths may not be empty or hold a space or line break; values may hold spaces but no line break
  // or NUL. A refused path also refuses its get.
  const Case cases[] = {
      {"/a/b", "1", true, true},
      {"/a/b", "two words", true, true},
      {"", "1", false, true},
      {"/a b", "1", false, true},
      {"/a\r\nset /sim/freeze/master", "1", false, true},
      {"/a/b", "1\nset /sim/freeze/master 1", true, false},
      {"/a/b", std::string("1\0", 2), true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.connection.Set(c.path, c.value), c.pathOk && c.valueOk) << c.path << " = " << c.value;
    EXPECT_EQ(f.connection.Get(c.path, nullptr), c.pathOk) << c.path;
  }
  // A final get waits until everything sent before it has been answered, so Received holds every
  // line, and none may carry the injected freeze command.
  f.GetAll({"/sync"});
  for (const std::string& line : f.server.Received()) EXPECT_EQ(line.find("freeze"), std::string::npos) << line;
}

TEST(PropertyConnection, ASlowAnswerArrivesWithinTheTimeout) {
  Fixture f(milliseconds(1000));
  f.server.SetProperty("/sim/time/elapsed-sec", "12.5");
  // 150 ms is inside the 1000 ms timeout, so the answer arrives and the generation stays 1.
  f.server.SetAnswerDelayMs(150);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.GetAll({"/sim/time/elapsed-sec"}), std::vector<std::string>{"12.5"});
  EXPECT_EQ(f.connection.generation(), 1u);
}

TEST(PropertyConnection, AnUnansweredRequestDropsTheConnectionWhichComesBack) {
  Fixture f(milliseconds(100));
  f.server.SetProperty("/sim/time/elapsed-sec", "3");
  ASSERT_TRUE(f.Connect());
  f.server.SetSilent(true);
  bool answered = false;
  ASSERT_TRUE(f.connection.Get("/sim/time/elapsed-sec", [&](std::string_view) { answered = true; }));
  // Silence past 100 ms drops the connection and discards the pending answer, so pendingAnswers is
  // 0 and the callback must never run.
  ASSERT_TRUE(PollUntil([&] { f.connection.Poll(); }, [&] { return !f.connection.connected(); }));
  EXPECT_NE(f.connection.lastProblem().find("did not answer"), std::string::npos) << f.connection.lastProblem();
  EXPECT_EQ(f.connection.pendingAnswers(), 0u);

  f.server.SetSilent(false);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.connection.generation(), 2u);
  EXPECT_EQ(f.GetAll({"/sim/time/elapsed-sec"}), std::vector<std::string>{"3"});
  EXPECT_FALSE(answered) << "an answer of the old connection reached the new one";
}

TEST(PropertyConnection, AFirstAnswerSlowerThanTheTimeoutKeepsTheConnection) {
  // A FlightGear still loading answers its first request late; once it has
  // answered, the usual limit holds again.
  Fixture f(milliseconds(100), milliseconds(3000));
  f.server.SetProperty("/a", "1");
  // 400 ms is over the usual 100 ms limit but under the 3000 ms allowed for the first answer.
  f.server.SetAnswerDelayMs(400);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.GetAll({"/a"}), std::vector<std::string>{"1"});
  EXPECT_EQ(f.connection.generation(), 1u);
  EXPECT_EQ(f.reports.size(), 1u) << f.reports.back();

  f.server.SetAnswerDelayMs(0);
  f.server.SetSilent(true);
  ASSERT_TRUE(f.connection.Get("/a", nullptr));
  ASSERT_TRUE(PollUntil([&] { f.connection.Poll(); }, [&] { return !f.connection.connected(); }));
  // The problem names 100 ms, so the longer allowance held for the first answer only.
  EXPECT_NE(f.connection.lastProblem().find("did not answer for 100 ms"), std::string::npos)
      << f.connection.lastProblem();
}

TEST(PropertyConnection, TheSilenceAllowedGrowsWithFlightGearsFrames) {
  struct Case {
    double frameSeconds;
    milliseconds limit;
  };
  // 30 frames, never under the answer timeout; a rate that is no rate
  // leaves the last one.
  const Case cases[] = {
      {0.002, milliseconds(100)}, {0.05, milliseconds(1500)}, {1.0, milliseconds(30000)},
      {-1, milliseconds(30000)},  {0, milliseconds(30000)},   {std::nan(""), milliseconds(30000)},
  };
  Fixture f(milliseconds(100));
  // Before any frame rate is known, the limit is the answer timeout.
  EXPECT_EQ(f.connection.silenceLimit(), milliseconds(100));
  // The limit is thirty frames, with a floor at the answer timeout: 0.002 s gives 60 ms, raised to
  // 100; 0.05 gives 1500; 1.0 gives 30000. Then -1, 0 and NaN leave 30000 in place.
  for (const Case& c : cases) {
    f.connection.SetFrameSeconds(c.frameSeconds);
    EXPECT_EQ(f.connection.silenceLimit(), c.limit) << c.frameSeconds;
  }
}

TEST(PropertyConnection, AnswersArrivingSlowlyKeepTheConnectionPastTheTimeout) {
  // Each answer takes 60 ms and ten are asked at once: the last comes long
  // after the 100 ms timeout, but something is heard all the while.
  Fixture f(milliseconds(100));
  f.server.SetProperty("/a", "1");
  f.server.SetAnswerDelayMs(60);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.GetAll(std::vector<std::string>(10, "/a")), std::vector<std::string>(10, "1"));
  EXPECT_EQ(f.connection.generation(), 1u);
  EXPECT_EQ(f.reports.size(), 1u) << f.reports.back();
}

TEST(PropertyConnection, ServerGoingAwayIsReportedOnceAndRecovered) {
  // Closed in order or reset: either way FlightGear went away.
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    Fixture f;
    f.server.SetProperty("/a", "1");
    ASSERT_TRUE(f.Connect());
    f.server.Disconnect(reset);
    ASSERT_TRUE(PollUntil([&] { f.connection.Poll(); }, [&] { return !f.connection.connected(); }));
    // A close and a reset give the same problem text.
    EXPECT_EQ(f.connection.lastProblem(), "FlightGear closed the connection");
    ASSERT_TRUE(f.Connect());
    EXPECT_EQ(f.GetAll({"/a"}), std::vector<std::string>{"1"});
    // Three reports: connected, lost, then connected again.
    ASSERT_EQ(f.reports.size(), 3u);
    EXPECT_EQ(f.reports[1].rfind("lost FlightGear at 127.0.0.1:", 0), 0u) << f.reports[1];
    EXPECT_EQ(f.reports[2].rfind("connected to FlightGear", 0), 0u) << f.reports[2];
  }
}

TEST(PropertyConnection, NothingListeningIsReportedOnceWhileRetrying) {
  // A port kept bound without listening, so nothing else can take it.
  const offsets::testing::PortReservation nothingListens;
  ASSERT_NE(nothingListens.Port(), 0);
  const uint16_t port = nothingListens.Port();

  std::vector<std::string> reports;
  PropertyConnection::Settings settings;
  settings.port = port;
  settings.retryDelay = milliseconds(10);
  settings.report = [&](const std::string& line) { reports.push_back(line); };
  PropertyConnection connection(settings);
  // A condition that never holds makes this poll for the full 150 ms, many retries at the 10 ms
  // delay, yet only one report may appear.
  PollUntil([&] { connection.Poll(); }, [] { return false; }, milliseconds(150));
  EXPECT_FALSE(connection.connected());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("no FlightGear at 127.0.0.1:" + std::to_string(port)), std::string::npos) << reports[0];
  // Get is refused while no connection is up.
  EXPECT_FALSE(connection.Get("/a", nullptr));
}

TEST(PropertyConnection, GarbageFromTheServerDropsTheConnection) {
  struct Case {
    const char* name;
    std::string bytes;
    bool askFirst;
    const char* problem;
  };
  const Case cases[] = {
      {"a line nobody asked for", "hello\r\n", false, "a line nobody asked for"},
      {"an endless line", std::string(10000, 'x'), true, "longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ASSERT_TRUE(f.Connect());
    // For the long line, a get is left pending under silence, so the bytes cannot be rejected as
    // unasked; Received reaching two lines (data and the get) shows the request came first.
    if (c.askFirst) {
      f.server.SetSilent(true);
      ASSERT_TRUE(f.connection.Get("/a", nullptr));
      PollUntil([&] { f.connection.Poll(); }, [&] { return f.server.Received().size() >= 2; });
    }
    f.server.SendRaw(c.bytes);
    ASSERT_TRUE(PollUntil([&] { f.connection.Poll(); }, [&] { return !f.connection.connected(); }));
    EXPECT_NE(f.connection.lastProblem().find(c.problem), std::string::npos) << f.connection.lastProblem();
  }
}

TEST(PropertyConnection, BytesThatAreNotTextArriveAsTheValue) {
  Fixture f;
  // The value holds bytes that are not text and an equals sign; it must come back unchanged.
  const std::string odd = std::string("\x01\xff") + "=/x";
  f.server.SetProperty("/odd", odd);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.GetAll({"/odd"}), std::vector<std::string>{odd});
}

}  // namespace
}  // namespace flightgear
