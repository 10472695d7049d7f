// PC keys as the faces read them on other keyboard layouts than US: letter
// keys by the Latin letter they carry, or by their place where the layout has
// no Latin letters, and the digit row by place. Key events carry the X
// keycode of the key, as they do in a real session.
#include <QKeyEvent>

#include "display/airbus/extfmc.h"
#include "display/boeing/extfmc.h"
#include "display/shell/virtualkeys.h"
#include "display/tests/facefixture.h"

namespace display::testing {
namespace {

// X keycodes of keys named by their place on a US keyboard.
enum Keycode : quint32 {
  None = 0,
  Digit1 = 10,
  Digit2 = 11,
  Digit3 = 12,
  Digit5 = 14,
  Digit6 = 15,
  Digit7 = 16,
  Digit0 = 19,
  UsMinus = 20,
  UsQ = 24,
  UsE = 26,
  UsR = 27,
  UsLeftBracket = 34,
  UsA = 38,
  UsS = 39,
  UsK = 45,
  UsSemicolon = 47,
  UsGrave = 49,
  UsM = 58,
  UsComma = 59,
  UsPeriod = 60,
  UsSlash = 61,
  KeypadMinus = 82,
  Keypad1 = 87,
};

struct Press {
  int key;  // what Qt reports for the layout's character
  quint32 keycode;
  const char16_t* text;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QKeyEvent EventOf(const Press& press) {
  return QKeyEvent(QEvent::KeyPress, press.key, press.modifiers, press.keycode, 0, 0, QString::fromUtf16(press.text));
}

TEST(KeyboardLayoutTest, VirtualKeyOfEachPress) {
  // Key events belong to the application's keyboard device.
  EnsureApplication();
  struct Case {
    const char* what;
    Press press;
    int expected;
  } cases[] = {
      // US: as labelled.
      {"us A", {Qt::Key_A, UsA, u"a"}, 'A'},
      {"us shift 1", {Qt::Key_Exclam, Digit1, u"!", Qt::ShiftModifier}, '1'},
      // The signs an entry needs by the character the layout produces,
      // typed as the keypad's; other signs on their keys stay those keys.
      {"us /", {Qt::Key_Slash, UsSlash, u"/"}, vk::Divide},
      {"us .", {Qt::Key_Period, UsPeriod, u"."}, vk::Decimal},
      {"us -", {Qt::Key_Minus, UsMinus, u"-"}, vk::Subtract},
      {"us ?", {Qt::Key_Question, UsSlash, u"?", Qt::ShiftModifier}, vk::Oem2},
      {"us _", {Qt::Key_Underscore, UsMinus, u"_", Qt::ShiftModifier}, vk::OemMinus},
      {"de / (shift 7)", {Qt::Key_Slash, Digit7, u"/", Qt::ShiftModifier}, vk::Divide},
      {"de - at us /", {Qt::Key_Minus, UsSlash, u"-"}, vk::Subtract},
      {"de _ at us /", {Qt::Key_Underscore, UsSlash, u"_", Qt::ShiftModifier}, vk::OemMinus},
      {"fr 6 (-)", {Qt::Key_Minus, Digit6, u"-"}, '6'},
      {"fr . (shift ;)", {Qt::Key_Period, UsComma, u".", Qt::ShiftModifier}, vk::Decimal},
      // French AZERTY: letters as labelled wherever they sit, digits by place.
      {"fr A", {Qt::Key_A, UsQ, u"a"}, 'A'},
      {"fr Q", {Qt::Key_Q, UsA, u"q"}, 'Q'},
      {"fr M", {Qt::Key_M, UsSemicolon, u"m"}, 'M'},
      {"fr comma", {Qt::Key_Comma, UsM, u","}, vk::OemComma},
      {"fr 1 (&)", {Qt::Key_Ampersand, Digit1, u"&"}, '1'},
      {"fr 2 (e acute)", {Qt::Key_Eacute, Digit2, u"\u00e9"}, '2'},
      {"fr 3 (\")", {Qt::Key_QuoteDbl, Digit3, u"\""}, '3'},
      {"fr 5 (()", {Qt::Key_ParenLeft, Digit5, u"("}, '5'},
      {"fr 0 (a grave)", {Qt::Key_Agrave, Digit0, u"\u00e0"}, '0'},
      {"fr shift 1", {Qt::Key_1, Digit1, u"1", Qt::ShiftModifier}, '1'},
      // Russian: no Latin letters, so the US letter of the place.
      {"ru K (el)", {0x41B, UsK, u"\u043b"}, 'K'},
      {"ru S (yeru)", {0x42B, UsS, u"\u044b"}, 'S'},
      {"ru E (u)", {0x423, UsE, u"\u0443"}, 'E'},
      {"ru R (ka)", {0x41A, UsR, u"\u043a"}, 'R'},
      {"ru A (ef)", {0x424, UsA, u"\u0444", Qt::ShiftModifier}, 'A'},
      {"ru 1", {Qt::Key_1, Digit1, u"1"}, '1'},
      {"ru shift 3 (numero)", {0x2116, Digit3, u"\u2116", Qt::ShiftModifier}, '3'},
      {"ru ha at [", {0x425, UsLeftBracket, u"\u0445"}, vk::Oem4},
      {"ru be at ,", {0x411, UsComma, u"\u0431"}, vk::OemComma},
      {"ru yo at `", {0x401, UsGrave, u"\u0451"}, vk::Oem3},
      // The keypad keeps its own keys.
      {"keypad 1", {Qt::Key_1, Keypad1, u"1", Qt::KeypadModifier}, vk::Numpad0 + 1},
      // Without a keycode the character decides, as on a US keyboard.
      {"no keycode A", {Qt::Key_A, None, u"a"}, 'A'},
      {"no keycode !", {Qt::Key_Exclam, None, u"!"}, '1'},
      {"no keycode el", {0x41B, None, u"\u043b"}, 0},
      {"F12", {Qt::Key_F12, None, u""}, vk::F12},
      {"up", {Qt::Key_Up, None, u""}, vk::Up},
  };
  for (const Case& c : cases) {
    const QKeyEvent event = EventOf(c.press);
    EXPECT_EQ(vk::FromKeyEvent(event), c.expected) << c.what;
  }
}

// The characters each face sent, taken from the key ring after each press
// as the gauge does; the face's poll then sees them taken, as in a run.
template <class Face>
std::string Typed(RunningServer& server, const std::vector<Press>& presses) {
  auto face = StartDisplay<Face>();
  server.SetGauge(exchange::GaugeIdOf(face->Layout().layout), 1);
  for (int i = 0; i < 3 && !face->IsOperational(); ++i) face->OnTimer();
  EXPECT_TRUE(face->IsOperational());
  const uint16_t typedChar = face->Layout().typedChar;
  std::string typed;
  for (const Press& press : presses) {
    QKeyEvent event = EventOf(press);
    QApplication::sendEvent(face->Window()->Client(), &event);
    for (auto [offset, value] : server.TakeRingPresses()) typed.push_back(offset == typedChar ? char(value) : '?');
    face->OnTimer();
  }
  return typed;
}

class TypingTest : public DisplayTest {
 protected:
  RunningServer server;
};

// The keys a user presses to type KSEA1 on each layout.
const std::vector<Press> FrenchKsea1 = {{Qt::Key_K, UsK, u"k"},
                                        {Qt::Key_S, UsS, u"s"},
                                        {Qt::Key_E, UsE, u"e"},
                                        {Qt::Key_A, UsQ, u"a"},
                                        {Qt::Key_Ampersand, Digit1, u"&"}};
const std::vector<Press> RussianKsea1 = {{0x41B, UsK, u"\u043b"},
                                         {0x42B, UsS, u"\u044b"},
                                         {0x423, UsE, u"\u0443"},
                                         {0x424, UsA, u"\u0444"},
                                         {Qt::Key_1, Digit1, u"1"}};

// The keys a user presses to type KSEA/1.-6 on a German and on a French
// keyboard.
const std::vector<Press> GermanSigns = {{Qt::Key_K, UsK, u"k"},
                                        {Qt::Key_S, UsS, u"s"},
                                        {Qt::Key_E, UsE, u"e"},
                                        {Qt::Key_A, UsA, u"a"},
                                        {Qt::Key_Slash, Digit7, u"/", Qt::ShiftModifier},
                                        {Qt::Key_1, Digit1, u"1"},
                                        {Qt::Key_Period, UsPeriod, u"."},
                                        {Qt::Key_Minus, UsSlash, u"-"},
                                        {Qt::Key_6, Digit6, u"6"}};
const std::vector<Press> FrenchSigns = {{Qt::Key_K, UsK, u"k"},
                                        {Qt::Key_S, UsS, u"s"},
                                        {Qt::Key_E, UsE, u"e"},
                                        {Qt::Key_A, UsQ, u"a"},
                                        {Qt::Key_Slash, UsPeriod, u"/", Qt::ShiftModifier},
                                        {Qt::Key_Ampersand, Digit1, u"&"},
                                        {Qt::Key_Period, UsComma, u".", Qt::ShiftModifier},
                                        {Qt::Key_Minus, KeypadMinus, u"-", Qt::KeypadModifier},
                                        {Qt::Key_Minus, Digit6, u"-"}};

TEST_F(TypingTest, SignsArriveByTheLayoutsCharacterOnBothFaces) {
  for (const auto* presses : {&GermanSigns, &FrenchSigns}) {
    EXPECT_EQ(Typed<boeing::ExtFMC>(server, *presses), "KSEA/1.-6");
    EXPECT_EQ(Typed<airbus::ExtFMC>(server, *presses), "KSEA/1.-6");
  }
}

TEST_F(TypingTest, KseaOneArrivesOnBothFacesOnEveryLayout) {
  for (const auto* presses : {&FrenchKsea1, &RussianKsea1}) {
    EXPECT_EQ(Typed<boeing::ExtFMC>(server, *presses), "KSEA1");
    EXPECT_EQ(Typed<airbus::ExtFMC>(server, *presses), "KSEA1");
  }
}

}  // namespace
}  // namespace display::testing
