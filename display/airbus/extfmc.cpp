/*
 * Implements the Airbus MCDU face. The constructor builds the five line colours, and InitFace sets
 * the text formats, fonts, amber pen and picture before the first paint. Draw lays the published
 * screen over the picture: the title, scroll arrows, six rows with left and right data and labels,
 * and the scratchpad. A right data line that equals the box marker becomes amber entry boxes
 * instead of text. OnKey passes the shared keys on first and maps only Up and Down to Airbus key
 * flags.
 */
#include "display/airbus/extfmc.h"

#include <QPainterPath>

#include "display/shell/trace.h"
#include "display/shell/virtualkeys.h"
#include "faces/airbus/mcdulayout.h"
#include "platform/exchange/unitdescription.h"

namespace airbus {

using display::Alignment;
using display::Trace;
namespace vk = display::vk;

// Identity strings for this device's profile.
const display::DeviceProfile AirbusProfile{"KSTRN-Airbus", "External Kestrane for Airbus, Version 1.0", "Alt-"};

ExtFMC::ExtFMC() : ExtFace(AirbusProfile, McduLayout) {
  // Each of the five colour codes takes its colour from TextColours; Colour() maps any code of 5
  // or more to code 0.
  for (int code = 0; code < 5; ++code) colours_[code] = QColor(QRgb(TextColours[code]));
}

void ExtFMC::InitFace() {
  formats_[0] = {Alignment::Centre, false};
  formats_[1] = {Alignment::Near, false};
  formats_[2] = {Alignment::Near, true};
  formats_[3] = {Alignment::Far, true};
  // Fonts must be loaded before anything is measured or drawn, because every DrawText and
  // MeasureText call uses largeFont or smallFont.
  LoadFonts(FaceFontFamily, FallbackFontFamily, 12, 6);
  amberPen_ = QPen(colours_[AmberCode], 1.0);
  LoadPicture(PictureResourceId, PictureResourceType);
  // The whole window is invalidated and then painted at once, so the face appears without waiting
  // for a screen update.
  Invalidate();
  Paint(true);
}

void ExtFMC::Draw(QPainter& graphics) {
  const faces::ScreenPlaces& at = McduLayout.screen;
  const QColor& white = colours_[WhiteCode];
  DrawPicture(graphics, picture);
  // When the unit is not operational, none of the published screen is drawn; only the amber notice
  // appears.
  if (operational) {
    display::DrawText(graphics, display::BlockText(screen.title), largeFont, {at.title.x, at.title.y}, formats_[0],
                      white);
    if (screen.moreBelow) DrawScrollIndicator(graphics, MoreBelowAt, true);
    if (screen.moreAbove) DrawScrollIndicator(graphics, MoreAboveAt, false);
    // Row r draws the left data and label lines at index r and the right ones at 6 + r, so both
    // sides share one baseline.
    for (int r = 0; r < exchange::RowCount; ++r) {
      const float dataY = at.dataTop + at.rowStep * float(r);
      const float labelY = at.labelTop + at.rowStep * float(r);
      display::DrawText(graphics, display::BlockText(screen.dataLines[r]), largeFont, {at.leftDataX, dataY},
                        formats_[2], Colour(screen.dataColours[r]));
      display::DrawText(graphics, display::BlockText(screen.labelLines[r]), smallFont, {at.leftLabelX, labelY},
                        formats_[2], Colour(screen.labelColours[r]));
      const QString right = display::BlockText(screen.dataLines[6 + r]);
      // Only a right data line equal to the marker as a whole becomes boxes; a marker inside
      // longer text is drawn as text.
      if (right == QLatin1String(BoxMarker)) {
        DrawEntryBoxes(graphics, dataY);
      } else {
        display::DrawText(graphics, right, largeFont, {at.rightDataX, dataY}, formats_[3],
                          Colour(screen.dataColours[6 + r]));
      }
      display::DrawText(graphics, display::BlockText(screen.labelLines[6 + r]), smallFont, {at.rightLabelX, labelY},
                        formats_[3], Colour(screen.labelColours[6 + r]));
    }
    display::DrawText(graphics, display::BlockText(screen.scratchpad), largeFont, {at.scratchpad.x, at.scratchpad.y},
                      formats_[2], white);
  } else {
    display::DrawText(graphics, QStringLiteral("NOT OPERATIONAL"), largeFont,
                      {at.notOperational.x, at.notOperational.y}, formats_[0], colours_[AmberCode]);
  }
  // The base panel draws last, so anything it draws lies on top of the screen.
  ExtPanel::Draw(graphics);
}

// Four amber boxes, an amber slash and four amber boxes, starting where the
// right-aligned marker text would start.
void ExtFMC::DrawEntryBoxes(QPainter& graphics, float dataY) {
  const QString marker = QLatin1String(BoxMarker);
  const float rightX = McduLayout.screen.rightDataX;
  // The whole marker is measured with the right-aligned format to find where its text would begin;
  // the boxes then run rightwards from there.
  const QRectF whole = display::MeasureText(graphics, marker, largeFont, {rightX, dataY}, formats_[3]);
  QPointF cursor(whole.left(), dataY);
  graphics.setPen(amberPen_);
  graphics.setBrush(Qt::NoBrush);
  for (QChar character : marker) {
    // Every character takes the width of an "O" cell, so the boxes keep an even pitch whatever the
    // font.
    const QRectF cell = display::MeasureText(graphics, QStringLiteral("O"), largeFont, cursor, formats_[2]);
    // A box is inset 22% from each side and 10% from the top. With a 10-pixel-wide cell it is 5.6
    // pixels wide and starts 2.2 pixels in.
    const QRectF box(cell.x() + 0.22 * cell.width(), cell.y() + 0.1 * cell.height(), 0.56 * cell.width(),
                     0.8 * cell.height());
    if (character == '/') {
      display::DrawText(graphics, QStringLiteral("/"), largeFont, cursor, formats_[2], colours_[AmberCode]);
      // The amber pen and empty brush are set again after the slash, so the boxes that follow are
      // not drawn in whatever state DrawText left.
      graphics.setPen(amberPen_);
      graphics.setBrush(Qt::NoBrush);
    } else {
      graphics.drawRect(box);
    }
    // The cursor advances by 1.15 box widths, which is 0.644 of a cell: 6.44 pixels for a 10-pixel
    // cell.
    cursor.rx() += 1.15 * box.width();
  }
}

// The face font draws "#" and "$" as arrows; any other font draws them as
// signs, so the arrow is drawn here, in the box the sign would take.
void ExtFMC::DrawScrollIndicator(QPainter& graphics, faces::TextPoint at, bool down) {
  const QRectF box = display::MeasureText(graphics, down ? QStringLiteral("#") : QStringLiteral("$"), largeFont,
                                          {at.x, at.y}, formats_[0]);
  // The half width is 40% of the sign's box but never more than 4.5. A box 8 wide gives 3.2; a box
  // 20 wide gives 4.5.
  const qreal halfWidth = std::min(box.width() * 0.4, 4.5);
  const qreal top = box.top() + box.height() * 0.2;
  const qreal bottom = box.bottom() - box.height() * 0.2;
  const qreal x = box.center().x();
  const qreal tip = down ? bottom : top;
  const qreal base = down ? top : bottom;
  // The head is 1.2 half widths long, measured back from the tip toward the base.
  const qreal head = down ? tip - halfWidth * 1.2 : tip + halfWidth * 1.2;
  QPainterPath arrow;
  arrow.moveTo(x, tip);
  arrow.lineTo(x - halfWidth, head);
  // The shaft is 0.35 half widths wide on each side of the centre line.
  arrow.lineTo(x - halfWidth * 0.35, head);
  arrow.lineTo(x - halfWidth * 0.35, base);
  arrow.lineTo(x + halfWidth * 0.35, base);
  arrow.lineTo(x + halfWidth * 0.35, head);
  arrow.lineTo(x + halfWidth, head);
  arrow.closeSubpath();
  graphics.fillPath(arrow, colours_[WhiteCode]);
}

void ExtFMC::OnKey(int virtualKey) {
  Trace("Key Press: %d", virtualKey);
  // Keys the shell handles for every face are consumed there; only Up and Down remain
  // Airbus-specific, and any other key is ignored.
  if (SendCommonKey(virtualKey)) return;
  switch (virtualKey) {
    case vk::Up: SetKeyFlag(exchange::KeyFlag(exchange::Layout::Airbus, "UP")); break;
    case vk::Down: SetKeyFlag(exchange::KeyFlag(exchange::Layout::Airbus, "DOWN")); break;
    default: break;
  }
}

}  // namespace airbus
