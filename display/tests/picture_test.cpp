// The CDU picture the build draws and embeds: an 8-bit Windows bitmap of
// 524 x 800 with a palette, a dark display area, and a drawn, labelled key
// wherever a click spot is.
#include <QFile>
#include <cstring>

#include "display/shell/picture.h"
#include "display/tests/displaytest.h"
#include "faces/boeing/cdulayout.h"

namespace display::testing {
namespace {

uint32_t Le32(const QByteArray& bytes, int at) {
  uint32_t value;
  std::memcpy(&value, bytes.constData() + at, 4);
  return value;
}
uint16_t Le16(const QByteArray& bytes, int at) {
  uint16_t value;
  std::memcpy(&value, bytes.constData() + at, 2);
  return value;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    picture = LoadResourcePicture(130, "CIMG");
    ASSERT_FALSE(picture.isNull());
  }
  // Brightness of the lightest and darkest pixel of a picture rectangle.
  std::pair<int, int> Range(const boeing::KeyRect& r) const {
    int low = 255, high = 0;
    for (int y = r.y; y <= r.y + r.height; ++y) {
      for (int x = r.x; x <= r.x + r.width; ++x) {
        const int v = qGray(picture.pixel(x, y));
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    return {low, high};
  }
  QImage picture;
};

TEST_F(PictureTest, IsAnEightBitBitmapWithAPalette) {
  QFile file(":/CIMG/130");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), "BM");
  EXPECT_EQ(Le32(bytes, 2), uint32_t(bytes.size()));
  EXPECT_EQ(Le32(bytes, 14), 40u);   // BITMAPINFOHEADER
  EXPECT_EQ(Le32(bytes, 18), 524u);  // width
  EXPECT_EQ(Le32(bytes, 22), 800u);  // height, bottom-up
  EXPECT_EQ(Le16(bytes, 28), 8);     // bits per pixel
  EXPECT_EQ(Le32(bytes, 30), 0u);    // not compressed
  const uint32_t colours = Le32(bytes, 46);
  EXPECT_TRUE(colours == 0 || colours == 256) << colours;
  EXPECT_EQ(Le32(bytes, 10), 54u + 256 * 4);  // pixels follow the palette
  EXPECT_EQ(picture.size(), QSize(524, 800));
}

TEST_F(PictureTest, DisplayAreaIsDark) {
  const boeing::KeyRect area = boeing::ScreenArea;
  EXPECT_LT(Range(area).second, 40);
  // And the bezel around it is not.
  EXPECT_GT(qGray(picture.pixel(area.x - 10, 200)), 60);
  EXPECT_GT(qGray(picture.pixel(262, area.y + area.height + 30)), 60);
}

TEST_F(PictureTest, EveryClickableKeyIsDrawnWithItsLabel) {
  for (const auto& key : boeing::FunctionKeys) {
    auto [low, high] = Range(key.rect);
    EXPECT_LT(low, 50) << key.label;    // the key's dark edge
    EXPECT_GT(high, 200) << key.label;  // its white label
  }
  for (int i = 0; i < boeing::LineSelectCount; ++i) {
    auto [low, high] = Range(boeing::LineSelectKey(i));
    EXPECT_LT(low, 50) << i;
    EXPECT_GT(high, 180) << i;  // the key's mark
  }
  struct Block {
    boeing::KeyRect rect;
    int rows, columns;
    const char* const* labels;
  } blocks[] = {{boeing::LetterBlock, 6, 5, boeing::LetterLabels}, {boeing::NumberBlock, 4, 3, boeing::NumberLabels}};
  for (const Block& block : blocks) {
    for (int row = 0; row < block.rows; ++row) {
      for (int column = 0; column < block.columns; ++column) {
        const int w = block.rect.width / block.columns, h = block.rect.height / block.rows;
        // The middle of the cell: the key's face and its label.
        const boeing::KeyRect middle{block.rect.x + column * w + w / 4, block.rect.y + row * h + h / 4, w / 2, h / 2};
        const char* label = block.labels[row * block.columns + column];
        const int high = Range(middle).second;
        if (label[0] == '\0') {
          EXPECT_LT(high, 120) << "the blank key has no label";
        } else {
          EXPECT_GT(high, 200) << label;
        }
      }
    }
  }
}

TEST_F(PictureTest, KeysWithoutASpotAreDrawnToo) {
  for (const auto& key : boeing::DeadKeys) {
    auto [low, high] = Range(key.rect);
    EXPECT_LT(low, 50) << key.label;
    EXPECT_GT(high, 200) << key.label;
  }
  const boeing::KeyRect knob{boeing::BrightnessKnobX - 10, boeing::BrightnessKnobY - 10, 20, 20};
  EXPECT_LT(Range(knob).first, 40);
}

}  // namespace
}  // namespace display::testing
