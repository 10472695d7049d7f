// The Boeing display's poll against a real offset server: every state with
// its title, the screen copied only while operational, the title set only
// when it changes, and the display coming back by itself after the
// simulator went away.
#include <QEvent>

#include "display/boeing/extfmc.h"
#include "display/tests/facefixture.h"

namespace display::testing {
namespace {

namespace b = exchange::boeing;

// Counts WindowTitleChange events on the object it is installed on. Returning false lets every
// event go on to the window unchanged.
class TitleChanges : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) ++count;
    return false;
  }
};

// Unlike the face tests, this fixture owns a RunningServer, which a test can stop and restart. Its
// Restart returns whether the server started again.
class BoeingPollTest : public DisplayTest {
 protected:
  // The title is the Boeing prefix plus the word. For example, "Operational" becomes "Kestrane
  // (Boeing) - Operational".
  void PollUntil(boeing::ExtFMC& face, const QString& word) { PollUntilTitle(face, "Kestrane (Boeing) - " + word); }

  RunningServer server;
};

// The server is stopped before the face starts, so the first poll finds no connection. After the
// restart, one poll opens the link and one more poll makes the face operational.
TEST_F(BoeingPollTest, DisplayStartedBeforeTheSimulator) {
  server.Stop();
  auto face = StartDisplay<boeing::ExtFMC>();
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Boeing) - No FSUIPC Connection");
  EXPECT_EQ(face->Window()->windowTitle(), face->LastTitle());
  EXPECT_FALSE(face->IsOperational());

  // The gauge is written into the space before Restart, so the restarted server already serves it.
  server.SetGauge(exchange::BoeingGaugeId, 1);
  ASSERT_TRUE(server.Restart());
  PollUntil(*face, "Gauge not loaded");  // the poll that opens the link reads nothing yet
  EXPECT_TRUE(face->IsLinkOpen());
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Boeing) - Operational");
  EXPECT_TRUE(face->IsOperational());
}

// The cases run in order on one face. Only 0xDEADBEEF with status 1 is operational; with status 0
// or 2 the same id is only Connected. 0xCAFEBABE is the wrong gauge, and both 0 and 0x0BADF00D
// read as no gauge.
TEST_F(BoeingPollTest, EveryStateHasItsTitleWord) {
  auto face = StartDisplay<boeing::ExtFMC>();
  PollUntil(*face, "Gauge not loaded");
  struct Case {
    uint32_t id;
    uint8_t status;
    const char* word;
    bool operational;
  } cases[] = {
      {0, 0, "Gauge not loaded", false},    {0xCAFEBABE, 1, "Wrong Gauge Loaded", false},
      {0xDEADBEEF, 0, "Connected", false},  {0xDEADBEEF, 2, "Connected", false},
      {0xDEADBEEF, 1, "Operational", true}, {0x0BADF00D, 1, "Gauge not loaded", false},
  };
  for (const Case& c : cases) {
    server.SetGauge(c.id, c.status);
    face->OnTimer();
    EXPECT_EQ(face->LastTitle(), QString("Kestrane (Boeing) - ") + c.word) << std::hex << c.id;
    EXPECT_EQ(face->IsOperational(), c.operational) << std::hex << c.id;
  }
}

// The title is written while the Airbus gauge is reported. Only the poll with BoeingGaugeId and
// status 1 copies it; the polls before leave the copy empty.
TEST_F(BoeingPollTest, ScreenIsCopiedOnlyWhileOperational) {
  auto face = StartDisplay<boeing::ExtFMC>();
  PollUntil(*face, "Gauge not loaded");
  server.WriteText(exchange::Title.offset, 20, "ACT RTE 1 LEGS");
  server.SetGauge(exchange::AirbusGaugeId, 1);
  face->OnTimer();
  EXPECT_EQ(exchange::FieldText(face->Screen().title), "");

  server.SetGauge(exchange::BoeingGaugeId, 0);
  face->OnTimer();
  EXPECT_EQ(exchange::FieldText(face->Screen().title), "");

  server.SetGauge(exchange::BoeingGaugeId, 1);
  face->OnTimer();
  EXPECT_EQ(exchange::FieldText(face->Screen().title), "ACT RTE 1 LEGS");

  // Not operational again: the copy keeps its last texts.
  server.WriteText(exchange::Title.offset, 20, "MENU");
  // Gauge id 0 ends the operational state. The new "MENU" title is then not copied, and the
  // earlier text stays.
  server.SetGauge(0, 1);
  face->OnTimer();
  EXPECT_EQ(exchange::FieldText(face->Screen().title), "ACT RTE 1 LEGS");
}

// Every field is written at its width before the face starts, and one operational poll must copy
// them all back unchanged.
TEST_F(BoeingPollTest, EveryFieldOfTheLayoutIsCopied) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  // Exactly 20 characters, so WriteText adds no terminator. FieldText must stop at the field's
  // width.
  server.WriteText(exchange::Title.offset, 20, "A TITLE OF 20 CHARS!");  // no room for a zero
  server.WriteText(b::PageNumber.offset, 10, "2/3");
  server.WriteText(exchange::Scratchpad.offset, 30, "KSEA/KPDX");
  for (int i = 0; i < 12; ++i) {
    server.WriteText(uint16_t(b::DataLines + 20 * i), 20, "DATA " + std::to_string(i));
    server.WriteText(uint16_t(b::LabelLines + 32 * i), 32, "LABEL " + std::to_string(i));
  }
  for (int k = 0; k < 6; ++k) {
    server.WriteText(uint16_t(b::CentreLines + 20 * k), 20, "CENTRE " + std::to_string(k));
  }
  // A highlight byte of 1 reads as true, and the 0 written later reads back as false after one
  // poll.
  server.Write(b::Row1Highlight.offset, "\x01");
  auto face = StartDisplay<boeing::ExtFMC>();
  PollUntil(*face, "Operational");

  const exchange::PublishedScreen& s = face->Screen();
  EXPECT_EQ(exchange::FieldText(s.title), "A TITLE OF 20 CHARS!");
  EXPECT_EQ(exchange::FieldText(s.pageNumber), "2/3");
  EXPECT_EQ(exchange::FieldText(s.scratchpad), "KSEA/KPDX");
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(exchange::FieldText(s.dataLines[i]), "DATA " + std::to_string(i));
    EXPECT_EQ(exchange::FieldText(s.labelLines[i]), "LABEL " + std::to_string(i));
  }
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(exchange::FieldText(s.centreLines[k]), "CENTRE " + std::to_string(k));
  }
  EXPECT_TRUE(s.row1Highlight);
  server.Write(b::Row1Highlight.offset, std::string_view("\0", 1));
  face->OnTimer();
  EXPECT_FALSE(face->Screen().row1Highlight);
}

// Five polls while operational cause no title change event. Five polls after the status drops to 0
// cause exactly one, for the single change of state.
TEST_F(BoeingPollTest, TitleIsSetOnlyWhenItChanges) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  auto face = StartDisplay<boeing::ExtFMC>();
  PollUntil(*face, "Operational");
  TitleChanges changes;
  face->Window()->installEventFilter(&changes);
  for (int i = 0; i < 5; ++i) face->OnTimer();
  EXPECT_EQ(changes.count, 0);
  server.SetGauge(exchange::BoeingGaugeId, 0);
  for (int i = 0; i < 5; ++i) face->OnTimer();
  EXPECT_EQ(changes.count, 1);
  face->Window()->removeEventFilter(&changes);
}

// After Stop, two polls in a row report no connection with the link closed. After Restart, polling
// alone brings back Operational on the same face.
TEST_F(BoeingPollTest, ComesBackByItselfAfterTheSimulatorStops) {
  server.SetGauge(exchange::BoeingGaugeId, 1);
  auto face = StartDisplay<boeing::ExtFMC>();
  PollUntil(*face, "Operational");
  server.Stop();
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Boeing) - No FSUIPC Connection");
  EXPECT_FALSE(face->IsOperational());
  EXPECT_FALSE(face->IsLinkOpen());
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Boeing) - No FSUIPC Connection");

  ASSERT_TRUE(server.Restart());
  PollUntil(*face, "Operational");
  EXPECT_TRUE(face->IsOperational());
}

}  // namespace
}  // namespace display::testing
