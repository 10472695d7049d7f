// The panel's mechanics on a small test face: world scaling, the three
// sizing commands, click spots (inclusive edges, first match, release on the
// spot of the last move, button masks), the hand cursor and the outlines.
#include <QMenuBar>
#include <QTest>

#include "display/shell/devicewindow.h"
#include "display/shell/extpanel.h"
#include "display/tests/displaytest.h"

namespace display::testing {
namespace {

// A panel whose picture is a plain rectangle of a chosen size: it handles no keys and records each
// click-spot callback in `calls`.
class TestPanel : public ExtPanel {
 public:
  explicit TestPanel(QSize picture) : ExtPanel({"KSTRN-Test", "Test", ""}), picture(picture) {}

  // The picture size comes from `picture`; the last two tests but one pass {0, 0} to get a panel
  // with no picture.
  void InitFace() override {
    pictureWidth = float(picture.width());
    pictureHeight = float(picture.height());
    Invalidate();
    Paint(true);
  }
  void OnKey(int) override {}
  // The white fill gives the red-outline and colour checks a known background before the base
  // class draws.
  void Draw(QPainter& graphics) override {
    graphics.fillRect(QRectF(0, 0, pictureWidth, pictureHeight), Qt::white);
    ExtPanel::Draw(graphics);
  }

  QSize picture;
  std::vector<std::pair<int, int>> calls;  // clicked spot, button mask
};

// The callback of every spot below; the cast holds only because every panel these tests start is a
// TestPanel.
void Record(ExtPanel& panel, int mask) {
  auto& test = static_cast<TestPanel&>(panel);
  test.calls.push_back({test.ClickedSpot(), mask});
}

// Spot 1 overlaps spot 0; spot 2 takes the right button and the wheel only;
// spot 3 has no callback.
const ClickSpot Spots[] = {
    {10, 10, 50, 30, &Record, button::LeftUp},
    {40, 20, 50, 30, &Record, button::LeftUp},
    {100, 50, 20, 20, &Record, button::RightUp | button::WheelAway | button::WheelToward},
    {150, 10, 10, 10, nullptr, button::LeftUp},
};

class PanelTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ::setenv("KESTRANE_SERVER", "127.0.0.1:1", 1);
  }

  // The poll timer is stopped so no poll runs during a test, and all four spots are installed
  // before the client is sized and painted.
  std::unique_ptr<TestPanel> Start(QSize picture, QSize client) {
    auto panel = std::make_unique<TestPanel>(picture);
    EXPECT_TRUE(panel->Create("TEST", "Test", command::AlwaysOnTop));
    panel->Window()->StopTimer();
    panel->SetClickSpots(Spots, 4);
    SetClientSize(*panel, client);
    return panel;
  }
  QWidget* Client(TestPanel& panel) { return panel.Window()->Client(); }
};

TEST_F(PanelTest, SizingCommandsKeepThePictureRatio) {
  auto panel = Start({524, 800}, {300, 500});
  DeviceWindow* window = panel->Window();
  const QPoint place = window->frameGeometry().topLeft();
  // The client height of 500 is kept and the width follows the picture's ratio, 524 / 800 = 0.655.
  panel->ResetRatioByWidth();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->ClientSize(), QSize(327, 500));  // 0.655 x 500 = 327.5

  SetClientSize(*panel, {300, 500});
  // Here the width of 300 is kept and the height follows the ratio.
  panel->ResetRatioByHeight();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->ClientSize(), QSize(300, 458));  // 300 / 0.655 = 458.01

  // With the menu bar shown and hidden, ResetInitialSize gives a client exactly the picture's
  // size, so the bar's height is left out of the client.
  for (bool menu : {true, false}) {
    window->menuBar()->setVisible(menu);
    SetClientSize(*panel, {300, 500});
    panel->ResetInitialSize();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ClientSize(), QSize(524, 800)) << "menu bar " << menu;
  }
  // None of the three sizing commands moved the window.
  EXPECT_EQ(window->frameGeometry().topLeft(), place);
}

// Each axis scales on its own: 400 / 200 = 2 and 300 / 100 = 3, and the back buffer matches the
// client.
TEST_F(PanelTest, ThePictureIsStretchedToTheClientArea) {
  auto panel = Start({200, 100}, {400, 300});
  EXPECT_FLOAT_EQ(panel->ScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(panel->ScaleY(), 3.0f);
  EXPECT_EQ(panel->BackBuffer().size(), QSize(400, 300));
  // Arguments are x, y, width and height in picture units. Left is 10.6 x 2 = 21.2, giving 21;
  // right is (10.6 + 50) x 2 = 121.2, giving 121; each edge is truncated.
  WindowRectI r = panel->ToWindowRect(10.6f, 10, 50, 30.5f);
  EXPECT_EQ(r.left, 21);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 121);
  EXPECT_EQ(r.bottom, 121);  // 40.5 x 3 = 121.5, truncated
}

TEST_F(PanelTest, HitTestTakesBothEdgesAndTheFirstMatch) {
  // Both edges count: spot 0's right edge, (10 + 50) x 2 = 120, is a hit, while 121 falls to spot
  // 1. (100,100) lies in spots 0 and 1 and gets 0, the first in the list. Spot 3 is hit even
  // though it has no callback.
  auto panel = Start({200, 100}, {400, 300});  // spot 0: (20,30)-(120,120), spot 1: (80,60)-(180,150)
  struct Case {
    int x, y, spot;
  } cases[] = {
      {20, 30, 0},    {120, 120, 0},  {19, 30, -1},  {20, 29, -1},  {100, 100, 0},  {121, 100, 1}, {180, 150, 1},
      {181, 150, -1}, {180, 151, -1}, {200, 150, 2}, {240, 210, 2}, {241, 210, -1}, {300, 30, 3},  {0, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(panel->HitTest(c.x, c.y), c.spot) << c.x << "," << c.y;
}

// The press records nothing; the release fires the spot under the last move, not the spot where
// the button went down.
TEST_F(PanelTest, AKeyActsOnReleaseAtTheSpotOfTheLastMove) {
  auto panel = Start({200, 100}, {400, 300});
  QWidget* client = Client(*panel);
  MoveMouse(client, {30, 40});
  QTest::mousePress(client, Qt::LeftButton, {}, {30, 40});
  EXPECT_TRUE(panel->calls.empty());
  MoveMouse(client, {170, 140}, Qt::LeftButton);  // only spot 1 here
  QTest::mouseRelease(client, Qt::LeftButton, {}, {170, 140});
  ASSERT_EQ(panel->calls.size(), 1u);
  EXPECT_EQ(panel->calls[0], std::make_pair(1, button::LeftUp));

  // Released over no key: nothing.
  MoveMouse(client, {30, 40});
  QTest::mousePress(client, Qt::LeftButton, {}, {30, 40});
  // (390,290) lies in no spot, so the release records nothing.
  MoveMouse(client, {390, 290}, Qt::LeftButton);
  QTest::mouseRelease(client, Qt::LeftButton, {}, {390, 290});
  EXPECT_EQ(panel->calls.size(), 1u);
}

TEST_F(PanelTest, ButtonMasksChooseWhichSpotsAnswer) {
  auto panel = Start({200, 100}, {400, 300});
  QWidget* client = Client(*panel);
  MoveMouse(client, {30, 40});  // spot 0: left button only
  QTest::mouseClick(client, Qt::RightButton, {}, {30, 40});
  EXPECT_TRUE(panel->calls.empty());

  MoveMouse(client, {220, 180});  // spot 2: right button and wheel
  // Spot 2's mask lacks LeftUp, so the left click is dropped; a delta of +120 arrives as WheelAway
  // and -120 as WheelToward.
  QTest::mouseClick(client, Qt::LeftButton, {}, {220, 180});
  QTest::mouseClick(client, Qt::RightButton, {}, {220, 180});
  TurnWheel(client, {220, 180}, 120);
  TurnWheel(client, {220, 180}, -120);
  using Call = std::pair<int, int>;
  EXPECT_EQ(panel->calls, (std::vector<Call>{{2, button::RightUp}, {2, button::WheelAway}, {2, button::WheelToward}}));

  MoveMouse(client, {305, 35});  // spot 3 has no callback
  QTest::mouseClick(client, Qt::LeftButton, {}, {305, 35});
  EXPECT_EQ(panel->calls.size(), 3u);
}

TEST_F(PanelTest, HandCursorOverASpotOnly) {
  auto panel = Start({200, 100}, {400, 300});
  QWidget* client = Client(*panel);
  MoveMouse(client, {30, 40});
  EXPECT_EQ(client->cursor().shape(), Qt::PointingHandCursor);
  MoveMouse(client, {390, 290});
  EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
  // Leaving every spot also clears the remembered spot to -1.
  EXPECT_EQ(panel->RememberedSpot(), -1);
}

TEST_F(PanelTest, ShownSpotsAreOutlinedInRedAtTheirScaledPlace) {
  auto panel = Start({200, 100}, {400, 300});
  auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
  EXPECT_TRUE(InkBounds(panel->BackBuffer(), panel->BackBuffer().rect(), red).isEmpty());
  // The toggle returns the new state: true here when outlines are shown, false below when they are
  // hidden again.
  EXPECT_TRUE(panel->ToggleClickSpots());
  panel->Paint(false);
  // Spot 3 alone: (150,10) 10 x 10 picture pixels is (300,30) to (320,60).
  QRect outline = InkBounds(panel->BackBuffer(), QRect(290, 20, 40, 50), red);
  EXPECT_NEAR(outline.left(), 300, 2);
  EXPECT_NEAR(outline.right(), 320, 2);
  EXPECT_NEAR(outline.top(), 30, 3);
  EXPECT_NEAR(outline.bottom(), 60, 3);
  // The spot's centre stays unpainted, so only the outline is drawn, not a filled box.
  EXPECT_FALSE(red(panel->BackBuffer().pixel(310, 45)));  // not filled
  EXPECT_FALSE(panel->ToggleClickSpots());
}

TEST_F(PanelTest, WithoutAPictureKeysCannotBeClickedNorSized) {
  // With a zero-sized picture, (30,40), which lies in spot 0 on a real picture, misses, and the
  // sizing commands leave the client at 300 x 500.
  auto panel = Start({0, 0}, {300, 500});
  EXPECT_EQ(panel->HitTest(0, 0), -1);
  EXPECT_EQ(panel->HitTest(30, 40), -1);
  panel->ResetRatioByWidth();
  panel->ResetInitialSize();
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->Window()->ClientSize(), QSize(300, 500));
}

TEST_F(PanelTest, RegionsAndImageSpotsWorkInPictureUnits) {
  auto panel = Start({200, 100}, {400, 300});
  // Regions are given in picture units and scaled: (10,10,20,10) becomes (20,30,40,30) and
  // (100,50,10,10) becomes (200,150,20,30).
  panel->AddRectRegion({10, 10, 20, 10});
  panel->AddRectRegion({100, 50, 10, 10});
  EXPECT_EQ(panel->PanelRegion(), QRegion(20, 30, 40, 30).united(QRegion(200, 150, 20, 30)));
  panel->DeleteRegion();
  EXPECT_TRUE(panel->PanelRegion().isEmpty());

  QImage blue(4, 4, QImage::Format_RGB32), yellow(4, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  yellow.fill(Qt::yellow);
  const ImageSpot images[] = {{blue, 5, 5, 4, 4}, {yellow, 20, 5, 4, 4}};
  panel->SetImageSpots(images, 2);
  // The region is empty after DeleteRegion, so it holds only the yellow spot: (20,5,4,4) scaled is
  // (40,15,8,12).
  panel->AddImageRegion(1);
  EXPECT_EQ(panel->PanelRegion(), QRegion(40, 15, 8, 12));
  QImage canvas(40, 20, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  panel->DrawImageSpot(painter, true, 0, 0);  // alternate: the next image
  painter.end();
  // The canvas is not scaled: yellow lands at its own spot (20,5), and (6,6), where blue would
  // sit, stays white.
  EXPECT_EQ(canvas.pixel(21, 6), QColor(Qt::yellow).rgb());
  EXPECT_EQ(canvas.pixel(6, 6), QColor(Qt::white).rgb());
}

}  // namespace
}  // namespace display::testing
