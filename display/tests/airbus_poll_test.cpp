// The Airbus display's poll against a real offset server: its title in every
// state, every field of its layout copied with the colour codes and scroll
// flags, and the display coming back by itself after the simulator went away.

#include "display/airbus/extfmc.h"
#include "display/tests/facefixture.h"

namespace display::testing {
namespace {

namespace a = exchange::airbus;

// PollUntil waits for the window title made of "Kestrane (Airbus) - " and the state word.
class AirbusPollTest : public FaceTest<airbus::ExtFMC> {
 protected:
  void PollUntil(airbus::ExtFMC& face, const QString& word) { PollUntilTitle(face, "Kestrane (Airbus) - " + word); }
};

// Only the Airbus gauge id with status 1 is operational. The Boeing id reads as the wrong gauge,
// and id 0 reads as not loaded.
TEST_F(AirbusPollTest, EveryStateHasItsTitleWord) {
  auto face = StartDisplay<airbus::ExtFMC>();
  struct Case {
    uint32_t id;
    uint8_t status;
    const char* word;
    bool operational;
  } cases[] = {{exchange::AirbusGaugeId, 1, "Operational", true},
               {exchange::AirbusGaugeId, 0, "Connected", false},
               {exchange::BoeingGaugeId, 1, "Wrong Gauge Loaded", false},
               {0, 1, "Gauge not loaded", false}};
  for (const Case& c : cases) {
    // The cases run in order on one face, so each title must replace the one left by the case
    // before it.
    server.SetGauge(c.id, c.status);
    PollUntil(*face, c.word);
    EXPECT_EQ(face->IsOperational(), c.operational) << c.word;
  }
}

TEST_F(AirbusPollTest, EveryFieldOfTheLayoutIsCopied) {
  server.SetGauge(exchange::AirbusGaugeId, 1);
  server.WriteText(exchange::Title.offset, 20, "F-PLN");
  server.WriteText(exchange::boeing::PageNumber.offset, exchange::boeing::PageNumber.width, "1/3");
  server.WriteText(exchange::Scratchpad.offset, 30, "KSEA");
  for (int i = 0; i < 12; ++i) {
    server.WriteText(uint16_t(a::DataLines + 20 * i), 20, "DATA " + std::to_string(i));
    server.WriteText(uint16_t(a::LabelLines + 32 * i), 32, "LABEL " + std::to_string(i));
    // Data colours run 0 to 11 and label colours run 11 to 0, so every code appears in both lists.
    // For example, at i = 3 the data code 3 is kept and the label code 8 reads back as 0.
    server.Write(uint16_t(a::DataColours + i), std::string(1, char(i)));
    server.Write(uint16_t(a::LabelColours + i), std::string(1, char(11 - i)));
  }
  server.Write(a::MoreBelow.offset, "\x01");
  // The explicit length writes one zero byte; a plain "\0" would write none.
  server.Write(a::MoreAbove.offset, std::string_view("\0", 1));
  auto face = StartDisplay<airbus::ExtFMC>();
  PollUntil(*face, "Operational");

  const exchange::PublishedScreen& s = face->Screen();
  EXPECT_EQ(exchange::FieldText(s.title), "F-PLN");
  // Copied although the Airbus face never draws it.
  EXPECT_EQ(exchange::FieldText(s.pageNumber), "1/3");
  EXPECT_EQ(exchange::FieldText(s.scratchpad), "KSEA");
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(exchange::FieldText(s.dataLines[i]), "DATA " + std::to_string(i));
    EXPECT_EQ(exchange::FieldText(s.labelLines[i]), "LABEL " + std::to_string(i));
    // Codes 5 and up are green.
    EXPECT_EQ(s.dataColours[i], i < 5 ? i : 0) << i;
    EXPECT_EQ(s.labelColours[i], 11 - i < 5 ? 11 - i : 0) << i;
  }
  EXPECT_TRUE(s.moreBelow);
  EXPECT_FALSE(s.moreAbove);
}

// Paints of the client area, counted as the window gets them.
class PaintCounter : public QObject {
 public:
  // Returns the paints counted since the last call and starts the count again.
  int Take() {
    const int n = paints_;
    paints_ = 0;
    return n;
  }

 protected:
  // Returning false lets the window still get and handle each paint it counts.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

// A poll that finds the same screen asks for no paint, so a display at rest
// costs only its poll; a changed line, colour or state does.
TEST_F(AirbusPollTest, OnlyWhatChangesTheFaceAsksForAPaint) {
  auto face = OperationalFace({361, 567});
  PaintCounter counter;
  face->Window()->Client()->installEventFilter(&counter);
  auto pollAndPaint = [&] {
    face->OnTimer();
    // The paint a poll asks for is delivered only when events are processed, so it is counted
    // here.
    QCoreApplication::processEvents();
    return counter.Take();
  };
  // The first round takes in the paints left from start-up; after it, still polls must ask for
  // none.
  pollAndPaint();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pollAndPaint(), 0) << i;

  server.WriteText(exchange::Scratchpad.offset, 30, "KSEA");
  EXPECT_GT(pollAndPaint(), 0);
  EXPECT_EQ(exchange::FieldText(face->Screen().scratchpad), "KSEA");
  EXPECT_EQ(pollAndPaint(), 0);
  server.Write(a::DataColours, "\x02");
  EXPECT_GT(pollAndPaint(), 0);
  // A change of state alone, with the screen unchanged, still asks for a paint.
  server.SetGauge(exchange::AirbusGaugeId, 0);
  EXPECT_GT(pollAndPaint(), 0);
  EXPECT_FALSE(face->IsOperational());
  EXPECT_EQ(pollAndPaint(), 0);
}

// The poll starts at 20 ms and slows to 100 ms after 30 polls of a still screen. A typed key or a
// function key brings it back to 20 ms at once, and a screen changed by the simulator does so at
// the next poll.
TEST_F(AirbusPollTest, AStillScreenIsPolledLessOftenUntilSomethingHappens) {
  auto face = OperationalFace({361, 567});
  DeviceWindow* window = face->Window();
  window->StartTimer(20);
  auto pollStill = [&] {
    for (int i = 0; i < 30; ++i) face->OnTimer();
  };
  pollStill();
  EXPECT_EQ(window->TimerPeriod(), 100);

  face->SendChar('K');
  EXPECT_EQ(window->TimerPeriod(), 20) << "a typed key";
  GaugeTakesKeys(*face);
  pollStill();
  EXPECT_EQ(window->TimerPeriod(), 100);

  face->SetKeyFlag(a::FplnFlag);
  EXPECT_EQ(window->TimerPeriod(), 20) << "a function key";
  GaugeTakesKeys(*face);
  pollStill();

  server.WriteText(exchange::Scratchpad.offset, 30, "KSEA");
  face->OnTimer();
  EXPECT_EQ(window->TimerPeriod(), 20) << "a screen changed by the simulator";

  // A stopped poll is left stopped.
  window->StopTimer();
  face->SendChar('A');
  pollStill();
  EXPECT_EQ(window->TimerPeriod(), 20);
}

TEST_F(AirbusPollTest, ComesBackByItselfAfterTheSimulatorStops) {
  server.SetGauge(exchange::AirbusGaugeId, 1);
  auto face = StartDisplay<airbus::ExtFMC>();
  PollUntil(*face, "Operational");
  // Kept so the server comes back on the port the face keeps polling.
  const uint16_t port = server.port;
  server.Stop();
  // One poll against the stopped server is enough to turn the title to the no-connection word and
  // end the operational state.
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Airbus) - No FSUIPC Connection");
  EXPECT_FALSE(face->IsOperational());
  server.Start(port);
  PollUntil(*face, "Operational");
}

}  // namespace
}  // namespace display::testing
