// What both faces do alike, driven by their layout: the full poll of the
// exchange block into the face's copy of the screen, the click spots built
// from the layout's keys, the key under the mouse inside a block, and the
// writing of key flags and typed characters.
#pragma once

#include <QFont>
#include <QImage>
#include <vector>

#include "display/shell/extpanel.h"
#include "faces/facelayout.h"
#include "platform/exchange/publishedscreen.h"

namespace display {

class ExtFace : public ExtPanel {
 public:
  ExtFace(const DeviceProfile& profile, const faces::FaceLayout& layout);

  // Status, then the whole screen while the face's own gauge is operational.
  void OnTimer() override;
  // Types the pasted text into the scratchpad.
  void OnPaste(const QString& text) override;
  virtual void OnLetterBlock();
  virtual void OnNumberBlock();

  // Every key the face sends goes through these and SetKeyFlag.
  void SendChar(char character);
  void SendDelete();
  void SendClear();
  // One byte as a block key sends it: the layout's CLR and DEL bytes as
  // those keys, any other byte as a typed character.
  void SendKeyByte(char byte);
  // The PC keys both faces map alike (letters, digits, keypad, F1-F12 to the
  // line select keys 1L-6L and 1R-6R, Backspace as CLR, space); false for a
  // key the face must map itself, by the unit's key names (exchange::KeyFlag).
  bool SendCommonKey(int virtualKey);

  bool IsOperational() const { return operational; }
  const exchange::PublishedScreen& Screen() const { return screen; }
  const QImage& Picture() const { return picture; }
  const faces::FaceLayout& Layout() const { return faceLayout; }
  const QFont& LargeFont() const { return largeFont; }
  const QFont& SmallFont() const { return smallFont; }

 protected:
  // Loads the face's picture, takes its size as the native size and makes
  // the window's icon from it; traces the failure and keeps size 0 without.
  void LoadPicture(int resourceId, const char* resourceType);
  // The face's font in its two sizes, or the fallback family where the
  // face's own is not installed.
  void LoadFonts(const char* family, const char* fallbackFamily, qreal largeSize, qreal smallSize);
  // Row and column of the key under the mouse inside the clicked block.
  int BlockCode(int rows, int columns) const;
  void PressFlagKey(int spotIndex);

  const faces::FaceLayout& faceLayout;
  bool operational = false;
  exchange::PublishedScreen screen;
  exchange::ReadList readList;
  QImage picture;
  QFont largeFont;
  QFont smallFont;

 private:
  static void PressLetterBlock(ExtPanel& panel, int);
  static void PressNumberBlock(ExtPanel& panel, int);
  static void PressFlagSpot(ExtPanel& panel, int);
  void PressBlockKey(const faces::KeyBlock& block);
  // Every typed byte, character or CLR/DEL, goes to the gauge this way.
  void SendTypedByte(char byte);

  std::vector<ClickSpot> spots_;
};

}  // namespace display
