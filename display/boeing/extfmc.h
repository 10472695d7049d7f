// The Boeing face: the CDU picture, the published screen drawn over its
// display in green, and clicks and PC keys turned into the Boeing layout's
// key flags and typed characters.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>

#include "display/shell/extpanel.h"
#include "display/shell/textformat.h"
#include "platform/exchange/publishedscreen.h"

namespace boeing {

constexpr int PictureResourceId = 130;
constexpr const char* PictureResourceType = "CIMG";
constexpr const char* FaceFontFamily = "Orator10 BT";
constexpr const char* FallbackFontFamily = "DejaVu Sans Mono";

extern const display::DeviceProfile BoeingProfile;

class ExtFMC : public display::ExtPanel {
 public:
  ExtFMC();

  void OnTimer() override;
  void InitFace() override;
  void OnKey(int virtualKey) override;
  void OnPaste(const QString& text) override;
  void Draw(QPainter& graphics) override;
  virtual void OnLetterBlock();
  virtual void OnNumberBlock();

  void SendChar(char character);
  void SendDelete();
  void SendClear();

  bool IsOperational() const { return operational; }
  const exchange::PublishedScreen& Screen() const { return screen; }
  const QImage& Picture() const { return picture; }
  const QFont& LargeFont() const { return largeFont; }
  const QFont& SmallFont() const { return smallFont; }

 private:
  // Row and column of the key under the mouse inside the clicked block.
  int BlockCode(int rows, int columns) const;
  void DrawHighlightedRow1(QPainter& graphics);
  void DrawEntryBoxes(QPainter& graphics, float dataY, bool rightSide);

  bool operational = false;
  exchange::PublishedScreen screen;
  exchange::ReadList readList;
  QImage picture;
  QFont largeFont;
  QFont smallFont;
  QColor green{20, 230, 20};
  QColor black{0, 0, 0};
  QPen greenPen;
  display::TextFormat formats[5];
};

}  // namespace boeing
