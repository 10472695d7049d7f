/*
 * Drives a face from its layout. The constructor turns the letter block, the number block and the
 * flag keys into click spots, in that order, and each spot's static callback casts the panel back
 * to the face to press its key. OnTimer polls with the identifier, titles the window from the
 * decided state and, only while operational, reads the whole screen before pacing the next poll.
 * Clicks, pasted text and PC keys all end in SetKeyFlag or SendTypedByte.
 */
#include "display/shell/extface.h"
#include "display/shell/virtualkeys.h"

#include <QIcon>
#include <QPixmap>

#include "display/shell/devicewindow.h"
#include "display/shell/paste.h"
#include "display/shell/picture.h"
#include "display/shell/textformat.h"
#include "display/shell/trace.h"

namespace display {

namespace {

// The blocks come first in the table, then the flag keys in their order.
constexpr int FirstFlagSpot = 2;

ClickSpot Spot(const faces::KeyRect& rect, void (*callback)(ExtPanel&, int)) {
  return {rect.x, rect.y, rect.width, rect.height, callback, button::LeftUp};
}

}  // namespace

ExtFace::ExtFace(const DeviceProfile& profile, const faces::FaceLayout& layout)
    : ExtPanel(profile), faceLayout(layout), readList(exchange::ScreenReadList(layout.layout, screen)) {
  // Spots 0 and 1 must be the two blocks, because FirstFlagSpot counts the flag keys from 2.
  spots_.push_back(Spot(layout.letterBlock.rect, &PressLetterBlock));
  spots_.push_back(Spot(layout.numberBlock.rect, &PressNumberBlock));
  for (const faces::FlagKey& key : layout.flagKeys) spots_.push_back(Spot(key.rect, &PressFlagSpot));
  SetClickSpots(spots_.data(), unsigned(spots_.size()));
}

void ExtFace::OnTimer() {
  link.Poll(true);
  const exchange::DisplayState state = exchange::DecideState(link.IsOpen(), link.Gauge(), faceLayout.layout);
  ShowStatus(exchange::StatusWord(state));
  operational = state == exchange::DisplayState::Operational;
  // When the face is not operational the screen is not read, so its copy keeps what the last read
  // left.
  if (operational) {
    link.ReadFields(readList);
    exchange::FinishScreenRead(faceLayout.layout, screen);
  }
  const bool changed = InvalidateWhenChanged(operational, screen);
  // Pending keys keep the set rate, so the poll that reads a key's byte back comes soon.
  PacePoll(changed || link.KeysPending() > 0);
}

void ExtFace::OnPaste(const QString& text) {
  for (char c : PastedKeys(text)) SendChar(c);
}

void ExtFace::LoadFonts(const char* family, const char* fallbackFamily, qreal largeSize, qreal smallSize) {
  largeFont = FontOrFallback(family, fallbackFamily, largeSize);
  smallFont = FontOrFallback(family, fallbackFamily, smallSize);
}

void ExtFace::LoadPicture(int resourceId, const char* resourceType) {
  picture = LoadResourcePicture(resourceId, resourceType);
  // On failure the size fields and the icon stay as they were.
  if (picture.isNull()) {
    Trace("Error in loading resource #%d", resourceId);
    return;
  }
  pictureWidth = float(picture.width());
  pictureHeight = float(picture.height());
  window->setWindowIcon(
      QIcon(QPixmap::fromImage(picture.scaled(40, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

void ExtFace::PressLetterBlock(ExtPanel& panel, int) { static_cast<ExtFace&>(panel).OnLetterBlock(); }

void ExtFace::PressNumberBlock(ExtPanel& panel, int) { static_cast<ExtFace&>(panel).OnNumberBlock(); }

void ExtFace::PressFlagSpot(ExtPanel& panel, int) {
  auto& face = static_cast<ExtFace&>(panel);
  // clickedSpot is the table index, so flag key n sits at spot n plus FirstFlagSpot.
  face.PressFlagKey(face.clickedSpot);
}

void ExtFace::PressFlagKey(int spotIndex) {
  const int index = spotIndex - FirstFlagSpot;
  if (index < 0 || size_t(index) >= faceLayout.flagKeys.size()) return;
  const faces::FlagKey& key = faceLayout.flagKeys[size_t(index)];
  if (key.pressedTrace != nullptr) Trace("%s", key.pressedTrace);
  SetKeyFlag(faceLayout.FlagOf(key));
}

void ExtFace::OnLetterBlock() { PressBlockKey(faceLayout.letterBlock); }

void ExtFace::OnNumberBlock() { PressBlockKey(faceLayout.numberBlock); }

void ExtFace::PressBlockKey(const faces::KeyBlock& block) {
  const int code = BlockCode(block.rows, block.columns);
  // Any code outside 0 to rows*columns-1 is refused, including one that int8_t wrapped negative.
  if (code < 0 || code >= block.rows * block.columns) return;
  // A zero byte in sends marks a key that sends nothing.
  if (block.sends[code] != '\0') SendKeyByte(block.sends[code]);
}

int ExtFace::BlockCode(int rows, int columns) const {
  // Example: a 4x4 block at x 100, y 200, 80 wide and 40 high, scale 1, clicked at (130, 215).
  // Then dy is 15 and the row is 15*4/40 = 1; dx is 30 and the column is 30*4/80 = 1. The code is
  // 1*4+1 = 5, the second key of the second row.
  const ClickSpot& spot = clickSpots[clickedSpot];
  const int dy = int(float(mouseY) - float(spot.y) * scaleY);
  const int row = int(float(dy * rows) / (float(spot.height) * scaleY));
  const int dx = int(float(mouseX) - float(spot.x) * scaleX);
  const int column = int(float(dx * columns) / (float(spot.width) * scaleX));
  return int8_t(row * columns + column);
}

void ExtFace::SendKeyByte(char byte) {
  if (byte == faceLayout.clearKey) {
    SendClear();
  } else if (faceLayout.deleteKey != '\0' && byte == faceLayout.deleteKey) {
    SendDelete();
  } else {
    SendChar(byte);
  }
}

void ExtFace::SendChar(char character) {
  Trace("Character added: %c", character);
  SendTypedByte(character);
}

void ExtFace::SendDelete() {
  if (faceLayout.deleteKey == '\0') return;
  Trace("DEL key pressed");
  SendTypedByte(faceLayout.deleteKey);
}

void ExtFace::SendClear() {
  Trace("CLR key pressed");
  SendTypedByte(faceLayout.clearKey);
}

void ExtFace::SendTypedByte(char byte) {
  link.SendChar(faceLayout.typedChar, byte);
  // Brings the set poll rate back at once, so the gauge's take of the byte is seen soon.
  PacePoll(true);
}

bool ExtFace::SendCommonKey(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    SendChar(char(virtualKey));
  } else if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9) {
    SendChar(char('0' + virtualKey - vk::Numpad0));
  } else if (virtualKey >= vk::F1 && virtualKey <= vk::F12) {
    const exchange::UnitDescription& unit = exchange::UnitOf(faceLayout.layout);
    // F1 through F12 index the twelve line select key names in order.
    SetKeyFlag(*unit.FlagOf(exchange::LineSelectKeyNames[virtualKey - vk::F1]));
  } else {
    switch (virtualKey) {
      case vk::Back: SendClear(); break;
      case vk::Space: SendChar(' '); break;
      case vk::Add: SendChar('+'); break;
      case vk::Subtract: SendChar('-'); break;
      case vk::Decimal: SendChar('.'); break;
      case vk::Divide: SendChar('/'); break;
      // The false result leaves the key for the face to map itself.
      default: return false;
    }
  }
  return true;
}

}  // namespace display
