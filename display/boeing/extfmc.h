// The Boeing face: the CDU picture, the published screen drawn over its
// display in green, and PC keys turned into the Boeing layout's key flags
// and typed characters.
#pragma once

#include <QColor>
#include <QPen>

#include "display/shell/extface.h"
#include "display/shell/textformat.h"

namespace boeing {

constexpr int PictureResourceId = 130;
constexpr const char* PictureResourceType = "CIMG";
constexpr const char* FaceFontFamily = "Orator10 BT";
constexpr const char* FallbackFontFamily = "DejaVu Sans Mono";

extern const display::DeviceProfile BoeingProfile;

class ExtFMC : public display::ExtFace {
 public:
  static constexpr const char* WindowClassName = "EXTFMC";
  static constexpr const char* TitleBase = "Kestrane (Boeing)";

  ExtFMC();

  void InitFace() override;
  void OnKey(int virtualKey) override;
  void Draw(QPainter& graphics) override;

 private:
  void DrawHighlightedRow1(QPainter& graphics);
  void DrawEntryBoxes(QPainter& graphics, float dataY, bool rightSide);

  QColor green_;
  QColor black_{0, 0, 0};
  QPen greenPen_;
  display::TextFormat formats_[5];
};

}  // namespace boeing
