// Clicks on the CDU picture and keys of the PC keyboard, each landing in the
// Boeing layout's key flags or TypedChar of a real offset server.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "display/boeing/extfmc.h"
#include "display/shell/trace.h"
#include "display/tests/facefixture.h"
#include "faces/boeing/cdulayout.h"
#include "platform/exchange/keys.h"

namespace display::testing {
namespace {

namespace b = exchange::boeing;

// Fixture for the input tests. Each test asks for a face at a chosen client size, so the same key
// can be checked at several scales. It reads the presses back through the server inherited from
// FaceTest. Every press should cost exactly one exchange of that server's space.
class BoeingInputTest : public FaceTest<boeing::ExtFMC> {
 protected:
  // Face is OperationalFace under a shorter name; every test here passes the client size
  // explicitly.
  std::unique_ptr<boeing::ExtFMC> Face(QSize client) { return OperationalFace(client); }

  // Each press is its own exchange.
  void ExpectOneExchange(uint64_t before) { EXPECT_EQ(server.space.ExchangeCount(), before + 1); }
};

// One key that works by setting a flag byte. Its rectangle is in picture coordinates, and
// ToWindowRect converts it to window pixels. flag is the offset of the byte the click should set
// to 1. The name only labels failure messages.
struct FlagKey {
  boeing::KeyRect rect;
  uint16_t flag;
  const char* name;
};

// The function keys come first; each flag offset is looked up by the key's name in the Boeing key
// table. The line select keys follow, with flags in consecutive bytes, so line select key i has
// its flag at LineSelectFlags + i.
std::vector<FlagKey> FlagKeys() {
  std::vector<FlagKey> keys;
  for (const auto& key : boeing::FunctionKeys) {
    keys.push_back({key.rect, exchange::KeyFor(exchange::Layout::Boeing, key.name)->offset, key.label});
  }
  // Index order matters here. Indices 0 to 5 are the left column (1L to 6L) and 6 to 11 the right
  // (1R to 6R). The array has twelve names, so LineSelectCount may not exceed 12.
  static const char* names[] = {"1L", "2L", "3L", "4L", "5L", "6L", "1R", "2R", "3R", "4R", "5R", "6R"};
  for (int i = 0; i < boeing::LineSelectCount; ++i) {
    keys.push_back({boeing::LineSelectKey(i), uint16_t(b::LineSelectFlags + i), names[i]});
  }
  return keys;
}

// Three client sizes are checked: the native 524 by 800, one larger and one smaller. At each,
// every flag key is clicked at its four corners and its centre. Each click must yield exactly its
// own flag and one exchange.
TEST_F(BoeingInputTest, EveryKeyIsHitToItsOutermostPixelsAtAnyScale) {
  for (QSize client : {QSize(524, 800), QSize(786, 1000), QSize(400, 611)}) {
    auto face = Face(client);
    for (const FlagKey& key : FlagKeys()) {
      // The edges are inclusive, since r.right and r.bottom are clicked and must hit the key. The
      // outside probes below therefore start at right + 1 and bottom + 1.
      const WindowRectI r = face->ToWindowRect(key.rect.x, key.rect.y, key.rect.width, key.rect.height);
      for (QPoint at : {QPoint(r.left, r.top), QPoint(r.right, r.bottom), QPoint(r.left, r.bottom),
                        QPoint(r.right, r.top), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)}) {
        GaugeTakesKeys(*face);
        // The count is taken immediately before the click, so ExpectOneExchange requires exactly
        // one more exchange for this single press.
        const uint64_t before = server.space.ExchangeCount();
        Click(*face, at);
        EXPECT_EQ(Pressed(*face), (Presses{{key.flag, 1}}))
            << key.name << " at " << at.x() << "," << at.y() << " client " << client.width();
        ExpectOneExchange(before);
      }
      // One pixel outside is not this key.
      for (QPoint at : {QPoint(r.left - 1, r.top), QPoint(r.right + 1, r.bottom), QPoint(r.left, r.top - 1),
                        QPoint(r.right, r.bottom + 1)}) {
        GaugeTakesKeys(*face);
        Click(*face, at);
        // Only this key's own flag is ruled out. A pixel just outside may belong to a neighbouring
        // key, so the result need not be empty.
        for (auto [offset, value] : Pressed(*face)) EXPECT_NE(offset, key.flag) << key.name;
      }
    }
  }
}

// Both blocks are uniform grids. The centre of cell (row, column) is clicked, and it must type the
// character at index row * columns + column of the expected string.
TEST_F(BoeingInputTest, LetterAndNumberBlocksSendTheKeyUnderTheMouse) {
  // 26 letters, then space, '[', '/' and '\\' fill the 30 cells of six rows by five. For example,
  // row 5 column 1 is index 26, the space.
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ [/\\";
  // Four rows of three: 1 to 9, then '.', '0' and '-' on the bottom row.
  const char numbers[] = "123456789.0-";
  struct Block {
    boeing::KeyRect rect;
    int rows, columns;
    const char* expected;
  } blocks[] = {{boeing::LetterBlock, 6, 5, letters}, {boeing::NumberBlock, 4, 3, numbers}};
  // 700 by 650 has a different aspect ratio from 524 by 800, so x and y are scaled by different
  // factors.
  for (QSize client : {QSize(524, 800), QSize(700, 650)}) {
    auto face = Face(client);
    for (const Block& block : blocks) {
      for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
          // For a letter block of width w, column 2 is at x + 2.5 * w / 5. ToClient then maps this
          // picture point into the scaled window.
          const float x = block.rect.x + (column + 0.5f) * block.rect.width / block.columns;
          const float y = block.rect.y + (row + 0.5f) * block.rect.height / block.rows;
          GaugeTakesKeys(*face);
          const uint64_t before = server.space.ExchangeCount();
          Click(*face, ToClient(*face, x, y));
          const char expected = block.expected[row * block.columns + column];
          EXPECT_EQ(Pressed(*face), (Presses{{b::TypedChar, uint8_t(expected)}}))
              << "row " << row << " column " << column;
          ExpectOneExchange(before);
        }
      }
    }
  }
}

// The key acted on is the one under the release. Pressing at LEGS (155,446) and releasing at PROG
// (359,446) yields PROG's flag only.
TEST_F(BoeingInputTest, PressOnOneKeyAndReleaseOnAnotherActsOnTheSecond) {
  auto face = Face({524, 800});
  QWidget* client = face->Window()->Client();
  const QPoint legs(155, 446), prog(359, 446), bezel(262, 790);
  MoveMouse(client, legs);
  QTest::mousePress(client, Qt::LeftButton, {}, legs);
  // The move is made with the left button held, so it is a drag between the press and the release.
  MoveMouse(client, prog, Qt::LeftButton);
  QTest::mouseRelease(client, Qt::LeftButton, {}, prog);
  EXPECT_EQ(Pressed(*face), (Presses{{b::ProgFlag, 1}}));

  GaugeTakesKeys(*face);
  MoveMouse(client, legs);
  QTest::mousePress(client, Qt::LeftButton, {}, legs);
  // A release on the bezel at 262,790, outside every key, sends nothing. So do a right click and a
  // wheel turn over LEGS.
  MoveMouse(client, bezel, Qt::LeftButton);
  QTest::mouseRelease(client, Qt::LeftButton, {}, bezel);
  MoveMouse(client, legs);
  QTest::mouseClick(client, Qt::RightButton, {}, legs);
  TurnWheel(client, legs, 120);
  EXPECT_EQ(Pressed(*face), Presses{});
}

// Typed faster than the gauge takes them, every key arrives in order, each
// written only once the poll saw the one before taken; a queue that fills
// says so on the face and refuses the rest rather than losing them unseen.
TEST_F(BoeingInputTest, KeysTypedFasterThanTheGaugeTakesThemAllArriveInOrder) {
  auto face = Face({524, 800});
  const std::string text = "KSEAKPDX//11L  22";
  // '/' is sent as Delete, which the table below maps to '['. The expected text therefore swaps
  // each '/' for '['.
  for (char c : text) QTest::keyClick(face->Window()->Client(), c == '/' ? Qt::Key_Delete : Qt::Key(c));
  std::string expected = text;
  for (char& c : expected) c = c == '/' ? '[' : c;
  EXPECT_EQ(TakeTyped(*face, 100), expected);

  // The queue's capacity is the limit. Pressing capacity + 5 times leaves exactly capacity keys
  // pending and shows KEYS FULL; the five extra presses are refused.
  const size_t capacity = exchange::KeyQueue::DefaultCapacity;
  EXPECT_EQ(face->Link().Marker(), "");
  for (size_t i = 0; i < capacity + 5; ++i) QTest::keyClick(face->Window()->Client(), Qt::Key_PageDown);
  EXPECT_EQ(face->Link().KeysPending(), capacity);
  EXPECT_EQ(face->Link().Marker(), "KEYS FULL");
  // Draining yields exactly capacity entries, none for the refused presses, and the marker clears
  // once the queue has emptied.
  EXPECT_EQ(TakeTyped(*face, 200), std::string(capacity, '?'));
  EXPECT_EQ(face->Link().Marker(), "");
}

// Ctrl+V types the clipboard, upper-cased and without what the unit has no
// key for, through the same queue as the keys.
TEST_F(BoeingInputTest, PasteTypesTheClipboardIntoTheScratchpad) {
  auto face = Face({524, 800});
  // The clipboard text has lower case, '/', '?' and a newline. The expected result is upper-cased,
  // keeps '/', and drops both '?' and the newline.
  QGuiApplication::clipboard()->setText(QStringLiteral("ksea/kpdx?\n"));
  QTest::keyClick(face->Window()->Client(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TakeTyped(*face, 30), "KSEA/KPDX");
}

TEST_F(BoeingInputTest, KeysStillReachTheBlockWhileTheOtherGaugeRuns) {
  auto face = Face({524, 800});
  // With the Airbus gauge reported, the title says Wrong Gauge Loaded, yet a click on LEGS still
  // sets LegsFlag. Clicks do not wait for the operational state.
  server.SetGauge(exchange::AirbusGaugeId, 1);
  face->OnTimer();
  EXPECT_EQ(face->LastTitle(), "Kestrane (Boeing) - Wrong Gauge Loaded");
  Click(*face, {155, 446});
  EXPECT_EQ(Pressed(*face), (Presses{{b::LegsFlag, 1}}));
}

// Each row gives a key, its modifiers and the exact presses expected; an empty set means the key
// sends nothing. Shift+'!' types '1', and keypad and main-keyboard signs type the same character.
// Plain '+' sends nothing; only the keypad '+' does.
TEST_F(BoeingInputTest, KeyboardTable) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Presses expected;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, {{b::TypedChar, 'A'}}},
      {Qt::Key_A, Qt::ShiftModifier, {{b::TypedChar, 'A'}}},
      {Qt::Key_Z, Qt::NoModifier, {{b::TypedChar, 'Z'}}},
      {Qt::Key_0, Qt::NoModifier, {{b::TypedChar, '0'}}},
      {Qt::Key_7, Qt::NoModifier, {{b::TypedChar, '7'}}},
      {Qt::Key_Exclam, Qt::ShiftModifier, {{b::TypedChar, '1'}}},
      {Qt::Key_3, Qt::KeypadModifier, {{b::TypedChar, '3'}}},
      {Qt::Key_9, Qt::KeypadModifier, {{b::TypedChar, '9'}}},
      {Qt::Key_Backspace, Qt::NoModifier, {{b::TypedChar, '\\'}}},
      {Qt::Key_Delete, Qt::NoModifier, {{b::TypedChar, '['}}},
      {Qt::Key_Space, Qt::NoModifier, {{b::TypedChar, ' '}}},
      {Qt::Key_PageUp, Qt::NoModifier, {{b::PrevPageFlag, 1}}},
      {Qt::Key_PageDown, Qt::NoModifier, {{b::NextPageFlag, 1}}},
      {Qt::Key_Plus, Qt::KeypadModifier, {{b::TypedChar, '+'}}},
      {Qt::Key_Minus, Qt::KeypadModifier, {{b::TypedChar, '-'}}},
      {Qt::Key_Period, Qt::KeypadModifier, {{b::TypedChar, '.'}}},
      {Qt::Key_Slash, Qt::KeypadModifier, {{b::TypedChar, '/'}}},
      {Qt::Key_F1, Qt::NoModifier, {{uint16_t(b::LineSelectFlags + 0), 1}}},
      {Qt::Key_F6, Qt::NoModifier, {{uint16_t(b::LineSelectFlags + 5), 1}}},
      {Qt::Key_F7, Qt::NoModifier, {{uint16_t(b::LineSelectFlags + 6), 1}}},
      {Qt::Key_F10, Qt::NoModifier, {{uint16_t(b::LineSelectFlags + 9), 1}}},
      {Qt::Key_F12, Qt::NoModifier, {{uint16_t(b::LineSelectFlags + 11), 1}}},
      // The main keyboard's signs as the keypad's.
      {Qt::Key_Slash, Qt::NoModifier, {{b::TypedChar, '/'}}},
      {Qt::Key_Period, Qt::NoModifier, {{b::TypedChar, '.'}}},
      {Qt::Key_Minus, Qt::NoModifier, {{b::TypedChar, '-'}}},
      // Keys the unit has no key for, and Alt combinations, send nothing.
      {Qt::Key_Question, Qt::ShiftModifier, {}},
      {Qt::Key_Plus, Qt::NoModifier, {}},
      {Qt::Key_Up, Qt::NoModifier, {}},
      {Qt::Key_Return, Qt::NoModifier, {}},
      {Qt::Key_Q, Qt::AltModifier, {}},
  };
  auto face = Face({524, 800});
  // GaugeTakesKeys runs before every row, as before every click above. The failure message names
  // the row by its key sequence.
  for (const Case& c : cases) {
    GaugeTakesKeys(*face);
    QTest::keyClick(face->Window()->Client(), c.key, c.modifiers);
    EXPECT_EQ(Pressed(*face), c.expected) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
}

// Tracing is switched on both by the environment variable and by SetTraceOn. Stderr is captured
// around one click and three keys and compared exactly. The numbers after "Key Press:" are the
// trace's own key codes, matched literally.
TEST_F(BoeingInputTest, KeysAreTraced) {
  ::setenv("KESTRANE_DEBUG_OUTPUT", "1", 1);
  SetTraceOn(true);
  auto face = Face({524, 800});
  ::testing::internal::CaptureStderr();
  Click(*face, {88, 396});  // INIT REF
  QTest::keyClick(face->Window()->Client(), Qt::Key_K);
  QTest::keyClick(face->Window()->Client(), Qt::Key_Delete);
  QTest::keyClick(face->Window()->Client(), Qt::Key_Backspace);
  const std::string trace = ::testing::internal::GetCapturedStderr();
  // Tracing and the variable are switched off before the comparison, so the tests that follow run
  // without trace output.
  SetTraceOn(false);
  ::unsetenv("KESTRANE_DEBUG_OUTPUT");
  EXPECT_EQ(trace,
            "INIT REF pressed\n"
            "Key Press: 75\nCharacter added: K\n"
            "Key Press: 46\nDEL key pressed\n"
            "Key Press: 8\nCLR key pressed\n");
}

}  // namespace
}  // namespace display::testing
