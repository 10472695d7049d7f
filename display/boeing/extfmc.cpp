/*
 * Implements the Boeing CDU face. The constructor sets the green colour and five text formats, and
 * InitFace loads the fonts, pen and picture and then paints. Draw lays each row of the published
 * screen over the picture in green. A left row 1 may become a highlight bar, and a data line equal
 * to the box marker becomes entry boxes. OnKey passes the shared keys on first, then maps Page Up
 * and Page Down to page flags and Delete to a delete command.
 */
#include "display/boeing/extfmc.h"

#include "display/shell/trace.h"
#include "display/shell/virtualkeys.h"
#include "faces/boeing/cdulayout.h"
#include "platform/exchange/unitdescription.h"

namespace boeing {

using display::Alignment;
using display::Trace;
namespace vk = display::vk;

const display::DeviceProfile BoeingProfile{"KSTRN-Boeing", "External Kestrane for Boeing, Version 1.0", ""};

namespace {

// Exactly these four bytes in a data line ask for entry boxes.
const QString BoxMarker = QString(4, QChar(0x7F));

}  // namespace

// The formats are fixed here rather than in InitFace; formats_[4] is right-aligned and used for
// the right side.
ExtFMC::ExtFMC() : ExtFace(BoeingProfile, CduLayout), green_(QRgb(TextColour)) {
  formats_[0] = {Alignment::Centre, false};
  formats_[1] = {Alignment::Near, false};
  formats_[2] = {Alignment::Near, true};
  formats_[3] = {Alignment::Centre, true};
  formats_[4] = {Alignment::Far, true};
}

void ExtFMC::InitFace() {
  LoadFonts(FaceFontFamily, FallbackFontFamily, 15, 8);
  // The pen is built from green_, which the constructor has already set.
  greenPen_ = QPen(green_, 1.0);
  LoadPicture(PictureResourceId, PictureResourceType);
  Invalidate();
  Paint(true);
}

void ExtFMC::Draw(QPainter& graphics) {
  const faces::ScreenPlaces& at = CduLayout.screen;
  DrawPicture(graphics, picture);
  if (operational) {
    display::DrawText(graphics, display::BlockText(screen.title), largeFont, {at.title.x, at.title.y}, formats_[0],
                      green_);
    display::DrawText(graphics, display::BlockText(screen.pageNumber), largeFont, {PageNumberAt.x, PageNumberAt.y},
                      formats_[1], green_);
    for (int r = 0; r < exchange::RowCount; ++r) {
      const float dataY = at.dataTop + at.rowStep * float(r);
      const float labelY = at.labelTop + at.rowStep * float(r);
      const QString left = display::BlockText(screen.dataLines[r]);
      // A highlighted row 1 takes precedence over both the box marker and plain text on the left
      // of that row.
      if (r == 0 && screen.row1Highlight) {
        DrawHighlightedRow1(graphics);
      } else if (left == BoxMarker) {
        DrawEntryBoxes(graphics, dataY, false);
      } else {
        display::DrawText(graphics, left, largeFont, {at.leftDataX, dataY}, formats_[2], green_);
      }
      display::DrawText(graphics, display::BlockText(screen.labelLines[r]), smallFont, {at.leftLabelX, labelY},
                        formats_[2], green_);
      const QString right = display::BlockText(screen.dataLines[6 + r]);
      if (right == BoxMarker) {
        DrawEntryBoxes(graphics, dataY, true);
      } else {
        display::DrawText(graphics, right, largeFont, {at.rightDataX, dataY}, formats_[4], green_);
      }
      display::DrawText(graphics, display::BlockText(screen.labelLines[6 + r]), smallFont, {at.rightLabelX, labelY},
                        formats_[4], green_);
      // The centre lines share the data row's baseline and are centred on CentreX.
      display::DrawText(graphics, display::BlockText(screen.centreLines[r]), largeFont, {CentreX, dataY}, formats_[3],
                        green_);
    }
    display::DrawText(graphics, display::BlockText(screen.scratchpad), largeFont, {at.scratchpad.x, at.scratchpad.y},
                      formats_[2], green_);
  } else {
    display::DrawText(graphics, QStringLiteral("NOT OPERATIONAL"), largeFont,
                      {at.notOperational.x, at.notOperational.y}, formats_[0], green_);
  }
  // The base panel draws last, so anything it draws lies on top of the screen.
  ExtPanel::Draw(graphics);
}

// Black text on a green bar six large characters wide, the text centred in it.
void ExtFMC::DrawHighlightedRow1(QPainter& graphics) {
  const faces::ScreenPlaces& at = CduLayout.screen;
  const QPointF anchor(at.leftDataX, at.dataTop);
  // The bar's width is the measured width of HighlightWidthText in the large font.
  const QRectF box =
      display::MeasureText(graphics, QString::fromLatin1(HighlightWidthText), largeFont, anchor, formats_[2]);
  // The bar is 70% of the text height and starts 15% of its own height below the top. A 20-pixel
  // box gives a bar 14 tall that starts 2.1 pixels down.
  const qreal barHeight = 0.7 * box.height();
  graphics.fillRect(QRectF(box.x(), box.y() + 0.15 * barHeight, box.width(), barHeight), green_);
  // The text is anchored at the bar's middle with the centred format and drawn in black on the
  // green bar.
  display::DrawText(graphics, display::BlockText(screen.dataLines[0]), largeFont,
                    {anchor.x() + box.width() / 2, anchor.y()}, formats_[3], black_);
}

void ExtFMC::DrawEntryBoxes(QPainter& graphics, float dataY, bool rightSide) {
  const float leftX = CduLayout.screen.leftDataX;
  const QPointF anchor(rightSide ? RightBoxesEndX : leftX, dataY);
  const QRectF box =
      display::MeasureText(graphics, QStringLiteral("OOOO"), smallFont, anchor, formats_[rightSide ? 4 : 2]);
  // The pitch is the width of "OOOO" divided by 2.3, and each box is 0.8 of the pitch wide. A
  // width of 46 gives a pitch of 20 and boxes 16 wide.
  const qreal step = box.width() / 2.3;
  // On the right, the first box starts 3.3 pitches before RightBoxesEndX, so the fourth box ends
  // half a pitch past it. On the left, the boxes start where the measured text starts.
  const qreal first = rightSide ? RightBoxesEndX - 3.3 * step : box.x();
  graphics.setPen(greenPen_);
  graphics.setBrush(Qt::NoBrush);
  for (int k = 0; k < 4; ++k) {
    graphics.drawRect(QRectF(first + k * step, box.y(), step * 0.8, box.height()));
  }
}

void ExtFMC::OnKey(int virtualKey) {
  Trace("Key Press: %d", virtualKey);
  // Keys the shell handles for every face are consumed there; only the keys below are
  // Boeing-specific.
  if (SendCommonKey(virtualKey)) return;
  switch (virtualKey) {
    case vk::Prior: SetKeyFlag(exchange::KeyFlag(exchange::Layout::Boeing, "PREV PAGE")); break;
    case vk::Next: SetKeyFlag(exchange::KeyFlag(exchange::Layout::Boeing, "NEXT PAGE")); break;
    // Delete sends a delete command rather than setting a key flag.
    case vk::Delete: SendDelete(); break;
    default: break;
  }
}

}  // namespace boeing
