// Clicks on the MCDU picture and keys of the PC keyboard, each landing in the
// Airbus layout's key flags or TypedChar of a real offset server.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "display/airbus/extfmc.h"
#include "display/shell/trace.h"
#include "display/tests/facefixture.h"
#include "faces/airbus/mcdulayout.h"

namespace display::testing {
namespace {

namespace a = exchange::airbus;

// Every test here gets a face already operational on the fixture's offset server, so each click or
// key lands in the server's key flags or TypedChar, where Pressed reads it back.
class AirbusInputTest : public FaceTest<airbus::ExtFMC> {
 protected:
  // Passes only if the click or key took exactly one exchange with the server since the count was
  // taken as before: not none, and not one per flag.
  void ExpectOneExchange(uint64_t before) { EXPECT_EQ(server.space.ExchangeCount(), before + 1); }
};

// Each flag key is pressed by clicks at its window rectangle's top-left corner, bottom-right
// corner and centre, at the native 361x567 client and at a larger and a smaller one. A click one
// pixel left of the left edge or right of the right edge must not press it.
TEST_F(AirbusInputTest, EveryKeyIsHitToItsOutermostPixelsAtAnyScale) {
  struct Key {
    const char* name;
    uint16_t flag;
  } keys[] = {{"INIT", a::InitFlag},
              {"DIR", a::DirFlag},
              {"F-PLN", a::FplnFlag},
              {"RAD\nNAV", a::RadNavFlag},
              {"DATA", a::DataFlag},
              {"MCDU\nMENU", a::McduMenuFlag},
              {"AIR\nPORT", a::AirportFlag},
              {airbus::UpArrowLabel, a::UpArrowFlag},
              {airbus::DownArrowLabel, a::DownArrowFlag}};
  // A vector, so the twelve line-select keys can be added; their flags run on from LineSelectFlags
  // in the order 1L to 6L, then 1R to 6R, so 3R is LineSelectFlags + 8.
  std::vector<Key> all(std::begin(keys), std::end(keys));
  static const char* lineSelect[] = {"1L", "2L", "3L", "4L", "5L", "6L", "1R", "2R", "3R", "4R", "5R", "6R"};
  for (int i = 0; i < 12; ++i) all.push_back({lineSelect[i], uint16_t(a::LineSelectFlags + i)});
  for (QSize client : {QSize(361, 567), QSize(542, 700), QSize(300, 480)}) {
    auto face = OperationalFace(client);
    for (const Key& key : all) {
      const faces::FlagKey* spot = nullptr;
      // The key's spot is found by its label in the face's own layout, so the test follows the
      // layout's rectangles rather than copies of them.
      for (const faces::FlagKey& k : airbus::McduLayout.flagKeys) {
        if (std::string_view(k.label) == key.name) spot = &k;
      }
      ASSERT_NE(spot, nullptr) << key.name;
      const faces::KeyRect& rect = spot->rect;
      // The picture rectangle mapped to client pixels at this client size; right and bottom are
      // taken as pixels that are still inside, since a click there must hit.
      const WindowRectI r = face->ToWindowRect(rect.x, rect.y, rect.width, rect.height);
      for (QPoint at :
           {QPoint(r.left, r.top), QPoint(r.right, r.bottom), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)}) {
        // Before each click, so the presses expected are this click's alone.
        GaugeTakesKeys(*face);
        const uint64_t before = server.space.ExchangeCount();
        Click(*face, at);
        EXPECT_EQ(Pressed(*face), (Presses{{key.flag, 1}}))
            << key.name << " at " << at.x() << "," << at.y() << " client " << client.width();
        ExpectOneExchange(before);
      }
      // Another key may sit just outside, so only this key's flag is checked for absence rather
      // than expecting no press at all.
      for (QPoint at : {QPoint(r.left - 1, r.top), QPoint(r.right + 1, r.bottom)}) {
        GaugeTakesKeys(*face);
        Click(*face, at);
        for (auto [offset, value] : Pressed(*face)) EXPECT_NE(offset, key.flag) << key.name;
      }
    }
  }
}

// Keys drawn on the picture that have no function: a click at the centre of each sends no flag and
// no character.
TEST_F(AirbusInputTest, KeysWithoutASpotSendNothing) {
  auto face = OperationalFace({361, 567});
  for (const airbus::DeadKey& key : airbus::DeadKeys) {
    GaugeTakesKeys(*face);
    Click(*face, ToClient(*face, key.rect.x + key.rect.width / 2.f, key.rect.y + key.rect.height / 2.f));
    EXPECT_EQ(Pressed(*face), Presses{}) << key.label;
  }
}

// The letter and number blocks are split into even grids, and a click sends its cell's character
// through TypedChar. For example, in the letter block the cells are 165/5 = 33 wide and 198/6 = 33
// high, so row 1, column 2 is clicked at (235.5, 401.5) and expects character 1*5+2 = 7, 'H'.
TEST_F(AirbusInputTest, LetterAndNumberBlocksSendTheKeyUnderTheMouse) {
  struct Block {
    faces::KeyRect rect;
    int rows, columns;
    const char* expected;
  } blocks[] = {{{153, 352, 165, 198}, 6, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ-+ ["},
                {{44, 419, 105, 132}, 4, 3, "123456789.0/"}};
  for (QSize client : {QSize(361, 567), QSize(500, 600)}) {
    auto face = OperationalFace(client);
    for (const Block& block : blocks) {
      for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
          // The cell's centre, so the rounding from picture to client pixels at either size cannot
          // land the click in a neighbouring cell.
          const float x = block.rect.x + (column + 0.5f) * block.rect.width / block.columns;
          const float y = block.rect.y + (row + 0.5f) * block.rect.height / block.rows;
          GaugeTakesKeys(*face);
          const uint64_t before = server.space.ExchangeCount();
          Click(*face, ToClient(*face, x, y));
          const char expected = block.expected[row * block.columns + column];
          EXPECT_EQ(Pressed(*face), (Presses{{a::TypedChar, uint8_t(expected)}}))
              << "row " << row << " column " << column;
          ExpectOneExchange(before);
        }
      }
    }
  }
}

// Backspace types '[', the same character as the letter block's last cell. The keypad's 5 types
// the same '5' as the digit row, and F1 to F12 press 1L to 6L and then 1R to 6R.
TEST_F(AirbusInputTest, KeyboardTable) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Presses expected;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, {{a::TypedChar, 'A'}}},
      {Qt::Key_Q, Qt::ShiftModifier, {{a::TypedChar, 'Q'}}},
      {Qt::Key_0, Qt::NoModifier, {{a::TypedChar, '0'}}},
      {Qt::Key_9, Qt::NoModifier, {{a::TypedChar, '9'}}},
      {Qt::Key_5, Qt::KeypadModifier, {{a::TypedChar, '5'}}},
      {Qt::Key_Backspace, Qt::NoModifier, {{a::TypedChar, '['}}},
      {Qt::Key_Space, Qt::NoModifier, {{a::TypedChar, ' '}}},
      {Qt::Key_Up, Qt::NoModifier, {{a::UpArrowFlag, 1}}},
      {Qt::Key_Down, Qt::NoModifier, {{a::DownArrowFlag, 1}}},
      {Qt::Key_Plus, Qt::KeypadModifier, {{a::TypedChar, '+'}}},
      {Qt::Key_Minus, Qt::KeypadModifier, {{a::TypedChar, '-'}}},
      {Qt::Key_Period, Qt::KeypadModifier, {{a::TypedChar, '.'}}},
      {Qt::Key_Slash, Qt::KeypadModifier, {{a::TypedChar, '/'}}},
      // The main keyboard's signs as the keypad's.
      {Qt::Key_Slash, Qt::NoModifier, {{a::TypedChar, '/'}}},
      {Qt::Key_Period, Qt::NoModifier, {{a::TypedChar, '.'}}},
      {Qt::Key_Minus, Qt::NoModifier, {{a::TypedChar, '-'}}},
      {Qt::Key_F1, Qt::NoModifier, {{a::LineSelectFlags + 0, 1}}},
      {Qt::Key_F6, Qt::NoModifier, {{a::LineSelectFlags + 5, 1}}},
      {Qt::Key_F7, Qt::NoModifier, {{a::LineSelectFlags + 6, 1}}},
      {Qt::Key_F10, Qt::NoModifier, {{a::LineSelectFlags + 9, 1}}},
      {Qt::Key_F12, Qt::NoModifier, {{a::LineSelectFlags + 11, 1}}},
      // No DEL key on this unit, no page keys, and nothing for the rest.
      {Qt::Key_Delete, Qt::NoModifier, {}},
      {Qt::Key_PageUp, Qt::NoModifier, {}},
      {Qt::Key_PageDown, Qt::NoModifier, {}},
      {Qt::Key_Left, Qt::NoModifier, {}},
      {Qt::Key_Underscore, Qt::ShiftModifier, {}},
      {Qt::Key_Return, Qt::NoModifier, {}},
      {Qt::Key_Q, Qt::AltModifier, {}},
  };
  // One face serves all cases; GaugeTakesKeys between them keeps each case's presses apart.
  auto face = OperationalFace({361, 567});
  for (const Case& c : cases) {
    GaugeTakesKeys(*face);
    QTest::keyClick(face->Window()->Client(), c.key, c.modifiers);
    EXPECT_EQ(Pressed(*face), c.expected) << KeyName(c.key, c.modifiers);
  }
}

// The MCDU sends through the same queue: a burst typed faster than the gauge
// takes it arrives whole and in order, and so do Ctrl+V and the middle
// button's paste.
TEST_F(AirbusInputTest, BurstsAndPastesArriveWholeAndInOrder) {
  auto face = OperationalFace({361, 567});
  QWidget* client = face->Window()->Client();
  const std::string text = "KSEAKPDX 11L 22";
  // Qt::Key(c) holds because Qt's key codes for upper-case letters, digits and space equal their
  // ASCII codes.
  for (char c : text) QTest::keyClick(client, Qt::Key(c));
  QTest::keyClick(client, Qt::Key_Up);
  QTest::keyClick(client, Qt::Key_Backspace);
  // The up arrow appears as '?' in what TakeTyped returns, after the text and before Backspace's
  // '[', so a flag key keeps its place in the queue among typed characters.
  EXPECT_EQ(TakeTyped(*face, 100), text + "?[");

  QClipboard* clipboard = QGuiApplication::clipboard();
  // Lower case is raised, and the '?' and the newline are dropped, giving "KSEA/KPDX".
  clipboard->setText(QStringLiteral("ksea/kpdx?\n"));
  QTest::keyClick(client, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TakeTyped(*face, 30), "KSEA/KPDX");
  clipboard->setText(QStringLiteral("kbfi"));
  // The middle button pastes the selection where the platform has one; the clipboard is set as
  // well so the same text is expected either way.
  if (clipboard->supportsSelection()) clipboard->setText(QStringLiteral("kbfi"), QClipboard::Selection);
  QTest::mouseClick(client, Qt::MiddleButton, {}, QPoint(20, 20));
  EXPECT_EQ(TakeTyped(*face, 30), "KBFI");
}

// With tracing on, a click logs the key's name, and each key press logs its virtual-key number (75
// for K, 8 for Backspace, 46 for Delete, 0 for VolumeUp). Only mapped keys add a line for what
// they did.
TEST_F(AirbusInputTest, KeysAreTracedMappedOrNot) {
  ::setenv("KESTRANE_DEBUG_OUTPUT", "1", 1);
  // Tracing and the environment variable are set before the face is made and cleared again after
  // the capture, so later tests run without them.
  SetTraceOn(true);
  auto face = OperationalFace({361, 567});
  QWidget* client = face->Window()->Client();
  ::testing::internal::CaptureStderr();
  // Picture point (206, 285) lies in the INIT key, which the trace names "INIT REF".
  Click(*face, ToClient(*face, 206, 285));  // INIT
  QTest::keyClick(client, Qt::Key_K);
  QTest::keyClick(client, Qt::Key_Backspace);
  QTest::keyClick(client, Qt::Key_Delete);
  QTest::keyClick(client, Qt::Key_VolumeUp);  // no virtual key at all
  const std::string trace = ::testing::internal::GetCapturedStderr();
  SetTraceOn(false);
  ::unsetenv("KESTRANE_DEBUG_OUTPUT");
  EXPECT_EQ(trace,
            "INIT REF pressed\n"
            "Key Press: 75\nCharacter added: K\n"
            "Key Press: 8\nCLR key pressed\n"
            "Key Press: 46\n"
            "Key Press: 0\n");
}

}  // namespace
}  // namespace display::testing
