#include "display/boeing/extfmc.h"

#include <QIcon>
#include <QPixmap>
#include <cstring>
#include <utility>

#include "display/boeing/cdulayout.h"
#include "display/shell/devicewindow.h"
#include "display/shell/paste.h"
#include "display/shell/picture.h"
#include "display/shell/trace.h"
#include "display/shell/virtualkeys.h"
#include "platform/exchange/exchangeblock.h"

namespace boeing {

using display::Alignment;
using display::ClickSpot;
using display::ExtPanel;
using display::Trace;
namespace vk = display::vk;
namespace layout = exchange::boeing;

const display::DeviceProfile BoeingProfile{"KSTRN-Boeing",
                                           "External Kestrane for Boeing, Version 1.0", ""};

namespace {

// Exactly these four bytes in a data line ask for entry boxes.
const QString BoxMarker = QString(4, QChar(0x7F));

template <uint16_t FlagOffset>
void PressKey(ExtPanel& panel, int) {
  if constexpr (FlagOffset == layout::InitRefFlag) Trace("INIT REF pressed");
  panel.SetKeyFlag(FlagOffset);
}

void PressLetterBlock(ExtPanel& panel, int) { static_cast<ExtFMC&>(panel).OnLetterBlock(); }
void PressNumberBlock(ExtPanel& panel, int) { static_cast<ExtFMC&>(panel).OnNumberBlock(); }

constexpr ClickSpot Spot(KeyRect rect, void (*callback)(ExtPanel&, int)) {
  return {rect.x, rect.y, rect.width, rect.height, callback, display::button::LeftUp};
}

template <size_t... F, size_t... L>
constexpr auto MakeClickSpots(std::index_sequence<F...>, std::index_sequence<L...>) {
  return std::array<ClickSpot, 2 + sizeof...(F) + sizeof...(L)>{
      Spot(LetterBlock, &PressLetterBlock), Spot(NumberBlock, &PressNumberBlock),
      Spot(FunctionKeys[F].rect, &PressKey<FunctionKeys[F].flagOffset>)...,
      Spot(LineSelectKey(L), &PressKey<uint16_t(layout::LineSelectFlags + L)>)...};
}

// First match wins: the blocks, the function keys, then 1L..6L and 1R..6R.
constexpr auto BoeingClickSpots = MakeClickSpots(std::make_index_sequence<FunctionKeyCount>(),
                                           std::make_index_sequence<LineSelectCount>());

}  // namespace

ExtFMC::ExtFMC()
    : ExtPanel(BoeingProfile), readList(exchange::ScreenReadList(exchange::Layout::Boeing, screen)) {
  formats[0] = {Alignment::Centre, false};
  formats[1] = {Alignment::Near, false};
  formats[2] = {Alignment::Near, true};
  formats[3] = {Alignment::Centre, true};
  formats[4] = {Alignment::Far, true};
  SetClickSpots(BoeingClickSpots.data(), unsigned(BoeingClickSpots.size()));
}

void ExtFMC::OnTimer() {
  link.Poll(true);
  const display::DisplayState state =
      display::DecideState(link.IsOpen(), link.Gauge(), exchange::Layout::Boeing);
  ShowStatus(display::StatusWord(state));
  operational = state == display::DisplayState::Operational;
  if (operational) {
    link.ReadFields(readList);
    exchange::FinishScreenRead(exchange::Layout::Boeing, screen);
  }
  InvalidateWhenChanged(operational, screen);
}

void ExtFMC::InitFace() {
  largeFont = display::FontOrFallback(FaceFontFamily, FallbackFontFamily, 15);
  smallFont = display::FontOrFallback(FaceFontFamily, FallbackFontFamily, 8);
  greenPen = QPen(green, 1.0);
  picture = display::LoadResourcePicture(PictureResourceId, PictureResourceType);
  if (picture.isNull()) {
    Trace("Error in loading resource #%d", PictureResourceId);
  } else {
    pictureWidth = float(picture.width());
    pictureHeight = float(picture.height());
    window->setWindowIcon(QIcon(QPixmap::fromImage(
        picture.scaled(40, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
  }
  Invalidate();
  Paint(true);
}

void ExtFMC::Draw(QPainter& graphics) {
  DrawPicture(graphics, picture);
  if (operational) {
    display::DrawText(graphics, display::BlockText(screen.title), largeFont,
                      {262, 36}, formats[0], green);
    display::DrawText(graphics, display::BlockText(screen.pageNumber),
                      largeFont, {390, 36}, formats[1], green);
    for (int r = 0; r < exchange::RowCount; ++r) {
      const float dataY = 105 + 40 * r;
      const float labelY = 86 + 40 * r;
      const QString left = display::BlockText(screen.dataLines[r]);
      if (r == 0 && screen.row1Highlight) {
        DrawHighlightedRow1(graphics);
      } else if (left == BoxMarker) {
        DrawEntryBoxes(graphics, dataY, false);
      } else {
        display::DrawText(graphics, left, largeFont, {57, dataY}, formats[2], green);
      }
      display::DrawText(graphics,
                        display::BlockText(screen.labelLines[r]),
                        smallFont, {67, labelY}, formats[2], green);
      const QString right =
          display::BlockText(screen.dataLines[6 + r]);
      if (right == BoxMarker) {
        DrawEntryBoxes(graphics, dataY, true);
      } else {
        display::DrawText(graphics, right, largeFont, {468, dataY}, formats[4], green);
      }
      display::DrawText(
          graphics, display::BlockText(screen.labelLines[6 + r]),
          smallFont, {458, labelY}, formats[4], green);
      display::DrawText(graphics,
                        display::BlockText(screen.centreLines[r]),
                        largeFont, {262, dataY}, formats[3], green);
    }
    display::DrawText(graphics, display::BlockText(screen.scratchpad),
                      largeFont, {75, 338}, formats[2], green);
  } else {
    display::DrawText(graphics, QStringLiteral("NOT OPERATIONAL"), largeFont, {262, 36},
                      formats[0], green);
  }
  ExtPanel::Draw(graphics);
}

// Black text on a green bar six large characters wide, the text centred in it.
void ExtFMC::DrawHighlightedRow1(QPainter& graphics) {
  const QRectF box =
      display::MeasureText(graphics, QStringLiteral("XXXXXX"), largeFont, {57, 105}, formats[2]);
  const qreal barHeight = 0.7 * box.height();
  graphics.fillRect(QRectF(box.x(), box.y() + 0.15 * barHeight, box.width(), barHeight), green);
  display::DrawText(graphics, display::BlockText(screen.dataLines[0]),
                    largeFont, {57 + box.width() / 2, 105}, formats[3], black);
}

void ExtFMC::DrawEntryBoxes(QPainter& graphics, float dataY, bool rightSide) {
  const QPointF anchor(rightSide ? 458 : 57, dataY);
  const QRectF box = display::MeasureText(graphics, QStringLiteral("OOOO"), smallFont, anchor,
                                          formats[rightSide ? 4 : 2]);
  const qreal step = box.width() / 2.3;
  const qreal first = rightSide ? 458 - 3.3 * step : box.x();
  graphics.setPen(greenPen);
  graphics.setBrush(Qt::NoBrush);
  for (int k = 0; k < 4; ++k) {
    graphics.drawRect(QRectF(first + k * step, box.y(), step * 0.8, box.height()));
  }
}

void ExtFMC::OnKey(int virtualKey) {
  Trace("Key Press: %d", virtualKey);
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    SendChar(char(virtualKey));
  } else if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9) {
    SendChar(char('0' + virtualKey - vk::Numpad0));
  } else if (virtualKey >= vk::F1 && virtualKey <= vk::F12) {
    SetKeyFlag(uint16_t(layout::LineSelectFlags + virtualKey - vk::F1));
  } else {
    switch (virtualKey) {
      case vk::Back: SendClear(); break;
      case vk::Space: SendChar(' '); break;
      case vk::Prior: SetKeyFlag(layout::PrevPageFlag); break;
      case vk::Next: SetKeyFlag(layout::NextPageFlag); break;
      case vk::Delete: SendDelete(); break;
      case vk::Add: SendChar('+'); break;
      case vk::Subtract: SendChar('-'); break;
      case vk::Decimal: SendChar('.'); break;
      case vk::Divide: SendChar('/'); break;
      default: break;
    }
  }
}

int ExtFMC::BlockCode(int rows, int columns) const {
  const ClickSpot& spot = clickSpots[clickedSpot];
  const int dy = int(float(mouseY) - float(spot.y) * scaleY);
  const int row = int(float(dy * rows) / (float(spot.height) * scaleY));
  const int dx = int(float(mouseX) - float(spot.x) * scaleX);
  const int column = int(float(dx * columns) / (float(spot.width) * scaleX));
  return int8_t(row * columns + column);
}

void ExtFMC::OnLetterBlock() {
  const int code = BlockCode(LetterRows, LetterColumns);
  if (code >= 0 && code <= 25) {
    SendChar(char('A' + code));
  } else if (code == 26) {
    SendChar(' ');
  } else if (code == 27) {
    SendDelete();
  } else if (code == 28) {
    SendChar('/');
  } else if (code == 29) {
    SendClear();
  }
}

void ExtFMC::OnNumberBlock() {
  const int code = BlockCode(NumberRows, NumberColumns);
  if (code >= 0 && code <= 8) {
    SendChar(char('1' + code));
  } else if (code == 9) {
    SendChar('.');
  } else if (code == 10) {
    SendChar('0');
  } else if (code == 11) {
    SendChar('-');
  }
}

void ExtFMC::OnPaste(const QString& text) {
  for (char c : display::PastedKeys(text)) SendChar(c);
}

void ExtFMC::SendChar(char character) {
  Trace("Character added: %c", character);
  link.SendChar(layout::TypedChar, character);
}

void ExtFMC::SendDelete() {
  Trace("DEL key pressed");
  link.SendChar(layout::TypedChar, layout::DeleteKey);
}

void ExtFMC::SendClear() {
  Trace("CLR key pressed");
  link.SendChar(layout::TypedChar, layout::ClearKey);
}

}  // namespace boeing
