// The Airbus face: the MCDU picture, the published screen drawn over its
// display in the colours the gauge gives each line, scroll indicators and
// amber entry boxes, and PC keys turned into the Airbus layout's key flags
// and typed characters.
#pragma once

#include <QColor>
#include <QPen>

#include "display/shell/extface.h"
#include "display/shell/textformat.h"

namespace airbus {

constexpr int PictureResourceId = 130;
constexpr const char* PictureResourceType = "CIMG";
constexpr const char* FaceFontFamily = "Airbus FMGS MCDU";
// Fixed pitch, so the columns the pages line up stay aligned.
constexpr const char* FallbackFontFamily = "DejaVu Sans Mono";

extern const display::DeviceProfile AirbusProfile;

class ExtFMC : public display::ExtFace {
 public:
  static constexpr const char* WindowClassName = "KESTRANEAIRBUS";
  static constexpr const char* TitleBase = "Kestrane (Airbus)";

  ExtFMC();

  void InitFace() override;
  void OnKey(int virtualKey) override;
  void Draw(QPainter& graphics) override;

  const QColor& Colour(uint8_t code) const { return colours_[code < 5 ? code : 0]; }

 private:
  void DrawEntryBoxes(QPainter& graphics, float dataY);
  void DrawScrollIndicator(QPainter& graphics, faces::TextPoint at, bool down);

  QColor colours_[5];
  QPen amberPen_;
  display::TextFormat formats_[4];
};

}  // namespace airbus
