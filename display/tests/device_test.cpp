// The display window as the user meets it: settings at start and exit,
// menus with their texts and check marks, the Alt accelerators, frameless
// and always-on-top modes and the "Keys and Status" dialog.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "display/boeing/extfmc.h"
#include "display/tests/facefixture.h"

namespace display::testing {
namespace {

// Close and PressAlt each process pending events after acting. The window's reaction, such as the
// settings write or a mode toggle, is then visible to the next expectation.
class DeviceTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Nothing listens there, so no poll reaches another simulator.
    ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  }
  void Close(ExtDevice& device) {
    device.Window()->close();
    QCoreApplication::processEvents();
  }
  void PressAlt(ExtDevice& device, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
    QTest::keyClick(device.Window()->Client(), key, modifiers);
    QCoreApplication::processEvents();
  }
};

// The defaults are a 400 by 500 frame, the menu shown, not on top, and a 20 ms timer. Closing
// writes the KSTRN-Boeing section with the nine keys in this order, the position taken from the
// move.
TEST_F(DeviceTest, FirstStartUsesTheDefaultsAndExitWritesAllNineKeys) {
  auto face = StartDisplay<boeing::ExtFMC>();
  DeviceWindow* window = face->Window();
  EXPECT_EQ(window->frameGeometry().size(), QSize(400, 500));
  EXPECT_FALSE(window->IsFrameless());
  EXPECT_TRUE(window->menuBar()->isVisible());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(face->Settings().timerPeriodMs, 20);
  EXPECT_EQ(window->TimerPeriod(), 20);
  EXPECT_EQ(window->windowTitle(), "Kestrane (Boeing)");
  window->move(30, 40);
  Close(*face);
  EXPECT_EQ(ReadConfig(),
            "[KSTRN-Boeing]\n"
            "WindowPosX=30\n"
            "WindowPosY=40\n"
            "WindowWidth=400\n"
            "WindowHeight=500\n"
            "MenuVisible=1\n"
            "AlwaysOnTop=0\n"
            "TimerPeriod=20\n"
            "NoBorder=0\n"
            "Rotation=0\n");
}

// Invalid values are repaired on loading. WindowWidth=abc becomes 400 and TimerPeriod=-3 becomes
// 5, while Rotation=-7 is kept as written. At exit the repaired values are the ones saved.
TEST_F(DeviceTest, SavedModesComeBackAtTheNextStart) {
  WriteConfig(
      "[KSTRN-Boeing]\n"
      "WindowPosX=15\nWindowPosY=25\nWindowWidth=abc\nWindowHeight=600\n"
      "MenuVisible=0\nAlwaysOnTop=1\nNoBorder=1\nRotation=-7\nTimerPeriod=-3\n");
  auto face = StartDisplay<boeing::ExtFMC>();
  DeviceWindow* window = face->Window();
  EXPECT_EQ(window->frameGeometry().size(), QSize(400, 600));
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(15, 25));
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_TRUE(window->IsFrameless());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->IsChecked(command::AlwaysOnTop));
  // A negative period neither keeps its value nor takes the default 20; it comes back as 5.
  EXPECT_EQ(face->Settings().timerPeriodMs, 5);
  EXPECT_EQ(window->TimerPeriod(), 5);
  Close(*face);
  EXPECT_EQ(ReadConfig(),
            "[KSTRN-Boeing]\n"
            "WindowPosX=15\nWindowPosY=25\nWindowWidth=400\nWindowHeight=600\n"
            "MenuVisible=0\nAlwaysOnTop=1\nNoBorder=1\nRotation=-7\nTimerPeriod=5\n");
}

// A maximised or full-screen window starts at or after 0,0 too; its size
// must not come back as the normal one.
TEST_F(DeviceTest, MaximisedOrFullScreenWindowSavesItsNormalPlaceAndSize) {
  // Each state gets a fresh face. The normal frame is captured after the move and before the state
  // change. The saved position and size must equal that normal frame, not the maximised or
  // full-screen one.
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    auto face = StartDisplay<boeing::ExtFMC>();
    DeviceWindow* window = face->Window();
    window->move(30, 40);
    QCoreApplication::processEvents();
    const QRect normal = window->frameGeometry();
    window->setWindowState(state);
    QCoreApplication::processEvents();
    // If the state change left the size unchanged, the check below could not tell the normal size
    // from the other. ASSERT stops the loop there.
    ASSERT_NE(window->frameGeometry().size(), normal.size()) << state;
    Close(*face);
    const std::string expected =
        "WindowPosX=" + std::to_string(normal.x()) + "\nWindowPosY=" + std::to_string(normal.y()) +
        "\nWindowWidth=" + std::to_string(normal.width()) + "\nWindowHeight=" + std::to_string(normal.height()) + "\n";
    EXPECT_NE(ReadConfig().find(expected), std::string::npos) << state << "\n" << ReadConfig();
  }
}

// Exit is run as a command, not by closing the window. It both hides the window and saves, as the
// saved WindowPosX=5 shows.
TEST_F(DeviceTest, ExitSavesAndClosesTheWindow) {
  auto face = StartDisplay<boeing::ExtFMC>();
  face->Window()->move(5, 6);
  face->Window()->RunCommand(command::Exit);
  QCoreApplication::processEvents();
  EXPECT_FALSE(face->Window()->isVisible());
  EXPECT_NE(ReadConfig().find("WindowPosX=5\n"), std::string::npos);
}

// Walks the menu bar depth-first, indenting each submenu by two more spaces and writing separators
// as "-". The list thus shows order, nesting and each item's tab-separated accelerator letter.
TEST_F(DeviceTest, MenusCarryTheirTextsAndAccelerators) {
  auto face = StartDisplay<boeing::ExtFMC>();
  QStringList seen;
  std::function<void(QMenu*, QString)> walk = [&](QMenu* menu, QString indent) {
    for (QAction* action : menu->actions()) {
      seen << indent + (action->isSeparator() ? "-" : action->text());
      if (action->menu()) walk(action->menu(), indent + "  ");
    }
  };
  for (QAction* top : face->Window()->menuBar()->actions()) {
    seen << top->text();
    walk(top->menu(), "  ");
  }
  EXPECT_EQ(seen, QStringList({
                      "&File",
                      "  Connect FSUIPC\tC",
                      "  -",
                      "  E&xit",
                      "View",
                      "  Hide Menu Bar\tM",
                      "  Hide Frame\tF",
                      "  Show Click Spots\tS",
                      "  Reset Ratio",
                      "    By Width\tW",
                      "    By Height\tH",
                      "  Initial Size\tI",
                      "  Always on top\tA",
                      "&Help",
                      "  Keys and Status...\t?",
                  }));
}

// The accelerators still work with the menu bar hidden. Each PressAlt toggles one mode, and a
// second press of the same letter toggles it back.
TEST_F(DeviceTest, AltAcceleratorsWorkWithTheMenuBarHidden) {
  auto face = StartDisplay<boeing::ExtFMC>();
  DeviceWindow* window = face->Window();
  PressAlt(*face, Qt::Key_M);
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_FALSE(face->IsMenuBarVisible());

  PressAlt(*face, Qt::Key_S);
  EXPECT_TRUE(face->ClickSpotsShown());
  EXPECT_TRUE(window->IsChecked(command::ShowClickSpots));

  PressAlt(*face, Qt::Key_A);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  // The check mark follows even while the menu is away.
  EXPECT_TRUE(window->IsChecked(command::AlwaysOnTop));

  PressAlt(*face, Qt::Key_F);  // Alt+F is the frame, not the File menu
  EXPECT_TRUE(window->IsFrameless());
  PressAlt(*face, Qt::Key_F);
  EXPECT_FALSE(window->IsFrameless());

  // Shift changes the letter, so it is not the accelerator.
  PressAlt(*face, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
  // Alt+Shift+S is not the accelerator, so the click spots stay shown from the earlier Alt+S.
  EXPECT_TRUE(face->ClickSpotsShown());

  PressAlt(*face, Qt::Key_M);
  EXPECT_TRUE(window->menuBar()->isVisible());
  Close(*face);
  // At exit, the menu shown again and always-on-top both reach the file as neighbouring keys.
  EXPECT_NE(ReadConfig().find("MenuVisible=1\nAlwaysOnTop=1\n"), std::string::npos);
}

// Alt+/ and Alt+Shift+? must both open the same modal dialog, checked by its caption.
TEST_F(DeviceTest, HelpAcceleratorsOpenKeysAndStatus) {
  auto face = StartDisplay<boeing::ExtFMC>();
  for (auto [key, modifiers] : {std::pair{Qt::Key_Slash, Qt::KeyboardModifiers(Qt::AltModifier)},
                                std::pair{Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier}}) {
    QString caption;
    // The dialog is run modally, so keyClick does not return until it closes. This zero-delay
    // timer, queued first, runs inside the dialog's event loop, reads the caption and accepts it,
    // which lets keyClick return.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      caption = dialog->windowTitle();
      static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(face->Window()->Client(), key, modifiers);
    EXPECT_EQ(caption, "About External Kestrane");
  }
}

// Label texts are collected in findChildren order, skipping empty ones, and compared in full.
TEST_F(DeviceTest, KeysAndStatusShowsItsTexts) {
  auto face = StartDisplay<boeing::ExtFMC>();
  std::unique_ptr<QDialog> dialog(face->Window()->CreateKeysDialog());
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  EXPECT_EQ(texts, QStringList({
                       "External Kestrane for Boeing, Version 1.0",
                       "Useful Keys",
                       "Alt-F\tShow/hide window frame\n"
                       "\t(window cannot be moved/sized if frame is invisible)\n"
                       "Alt-M\tShow/hide menu bar\n"
                       "Alt-I\tReset window to initial size",
                       "Alt-W\tReset aspect ratio by changing window Width\n"
                       "Alt-H\tReset aspect ratio by changing window Height\n"
                       "Alt-S\tShow/hide clickable zones\n"
                       "Alt-A\tAlways on top.",
                       "Unit Keys",
                       "A-Z, 0-9, / . -, Space\tTyped into the scratchpad (keypad 0-9 + - . / too)\n"
                       "F1-F6, F7-F12\tLine select keys 1L-6L, 1R-6R\n"
                       "Backspace\tCLR\n"
                       "Delete\tDEL (Boeing)\n"
                       "Page Up/Down\tPREV PAGE, NEXT PAGE (Boeing)\n"
                       "Up/Down\tThe arrow keys (Airbus)\n"
                       "Ctrl-V\tTypes the clipboard's text (the middle button: the selection)",
                       "Status",
                       "No FSUIPC Connection\n"
                       "\tExternal Kestrane cannot connect to FSUIPC.\n"
                       "\tThis may be because the simulator is not running yet.",
                       "Gauge not loaded\n"
                       "\tExternal Kestrane is connected with FSUIPC but it cannot find\n"
                       "\ta Data Collector Gauge (DCG). Please load an aircraft where\n"
                       "\ta DCG is installed.",
                       "Wrong Gauge Loaded\n"
                       "\tExternal Kestrane found a DCG, but it is the wrong one\n"
                       "\t(Boeing DCG with Airbus External Kestrane, or vice-versa)",
                       "Operational\n\tEverything is OK, up and running...",
                       "Link\n\tnot connected",
                       "Side",
                       "\tL is the first unit (the captain's), R the second of a two-unit cockpit;\n"
                       "\tthe route is shared, each side has its own page and scratchpad.",
                   }));
  EXPECT_EQ(dialog->windowTitle(), "About External Kestrane");
}

// The dialog's Side row picks the unit: the session's side, the title and
// the settings saved at exit follow it.
TEST_F(DeviceTest, TheKeysDialogChoosesTheSide) {
  auto face = StartDisplay<boeing::ExtFMC>();
  std::unique_ptr<QDialog> dialog(face->Window()->CreateKeysDialog());
  // The two radio buttons are found by their object names, sideL and sideR.
  auto* left = dialog->findChild<QRadioButton*>(QStringLiteral("sideL"));
  auto* right = dialog->findChild<QRadioButton*>(QStringLiteral("sideR"));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(left->isChecked());
  EXPECT_EQ(face->Link().Side(), common::UnitSide::L);

  // Clicking R switches the face's side and the link's side together. The next poll's title
  // contains "(R)", and the settings saved afterwards read back R.
  right->click();
  EXPECT_EQ(face->Side(), common::UnitSide::R);
  EXPECT_EQ(face->Link().Side(), common::UnitSide::R);
  face->OnTimer();
  EXPECT_TRUE(face->LastTitle().contains(QStringLiteral("(R)"))) << face->LastTitle().toStdString();
  face->SaveSettings();
  EXPECT_EQ(LoadSettings(face->ConfigPath(), "KSTRN-Boeing").side, common::UnitSide::R);

  // Back on L, the link follows and the next title no longer contains "(R)".
  left->click();
  EXPECT_EQ(face->Link().Side(), common::UnitSide::L);
  face->OnTimer();
  EXPECT_FALSE(face->LastTitle().contains(QStringLiteral("(R)"))) << face->LastTitle().toStdString();
}

}  // namespace
}  // namespace display::testing
