// A saved window rectangle that no screen shows is brought back onto the
// nearest one; one the user can still see and grab is left alone.
#include "display/shell/screenplacement.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(ScreenPlacement, BringsAnUnseenWindowOntoTheNearestScreen) {
  const QRect wide(0, 0, 1280, 1024), right(1280, 0, 1920, 1080);
  const struct Case {
    const char* name;
    QRect wanted;
    QList<QRect> screens;
    QRect placed;
  } cases[] = {
      {"on the screen", {100, 80, 400, 500}, {wide}, {100, 80, 400, 500}},
      {"partly off but grabbable", {1200, 100, 400, 500}, {wide}, {1200, 100, 400, 500}},
      {"far right of the only screen", {5000, 100, 400, 500}, {wide}, {880, 100, 400, 500}},
      {"above and left of it", {-3000, -2000, 400, 500}, {wide}, {0, 0, 400, 500}},
      {"a sliver left on screen", {1270, 100, 400, 500}, {wide}, {880, 100, 400, 500}},
      {"on the second screen", {2000, 50, 400, 500}, {wide, right}, {2000, 50, 400, 500}},
      {"past the second screen", {5000, 50, 400, 500}, {wide, right}, {2800, 50, 400, 500}},
      {"larger than the screen", {4000, 0, 1600, 1200}, {wide}, {0, 0, 1280, 1024}},
      {"no screens known", {5000, 100, 400, 500}, {}, {5000, 100, 400, 500}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnScreenPlace(c.wanted, c.screens), c.placed) << c.name;
  }
}

}  // namespace
}  // namespace display
