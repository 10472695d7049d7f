// The display window as a picture of the unit: a back buffer of the client
// size, a world scale from picture pixels to the client area (not uniform:
// the picture is stretched to whatever shape the window has), the three
// sizing commands and click spots in picture pixels.
#pragma once

#include <QPainter>
#include <QRegion>
#include <span>
#include <string>
#include <vector>

#include "display/shell/clickspot.h"
#include "display/shell/extdevice.h"
#include "platform/exchange/publishedscreen.h"

namespace display {

struct WindowRectI {
  int left, top, right, bottom;
};

struct RectF {
  float x, y, width, height;
};

enum class MouseMessage { LeftButtonUp, RightButtonUp, MouseWheel };

class ExtPanel : public ExtDevice {
 public:
  explicit ExtPanel(const DeviceProfile& profile);

  bool Create(const char* windowClassName, const char* titleBase, int alwaysOnTopItem) override;
  void DispatchPanelMessage(const PanelMessage& message) override;

  virtual void InitFace() = 0;
  virtual void OnKey(int virtualKey) = 0;
  // Draws the whole face into the back buffer, made anew when forced or when
  // the client size changed.
  virtual void Paint(bool force);
  // The click spot outlines, when shown; a face draws first and calls this.
  virtual void Draw(QPainter& graphics);
  // "KEYS FULL", or the link's trouble while it is open but slow or stale.
  void DrawMarker(QPainter& graphics);
  // Asks for a paint only when the face would look different: the screen
  // copy, the operational state or the marker changed. Expose, resize and
  // the click spots ask for their own paints. True when it asked.
  bool InvalidateWhenChanged(bool operational, const exchange::PublishedScreen& screen);
  virtual void OnMouseButton(MouseMessage message, int wheelDelta, int spotIndex);
  virtual int HitTest(int x, int y) const;
  virtual void SetHandCursor();
  virtual bool ToggleClickSpots();
  virtual void ResetRatioByWidth();
  virtual void ResetRatioByHeight();
  virtual void ResetInitialSize();
  virtual void SetKeyFlag(uint16_t offset);
  virtual float GetNativeWidth() const { return pictureWidth; }
  virtual float GetNativeHeight() const { return pictureHeight; }
  virtual void SetClickSpots(const ClickSpot* table, unsigned count);
  virtual void SetImageSpots(const ImageSpot* table, unsigned count);
  virtual int ButtonMask(MouseMessage message, int wheelDelta) const;
  virtual WindowRectI ToWindowRectF(const RectF& rect) const;
  virtual WindowRectI ToWindowRect(float x, float y, float width, float height) const;
  virtual void AddRectRegion(const RectF& rect);
  virtual void AddImageRegion(unsigned index);
  virtual void AddRegion(const QRegion& region);
  virtual void DeleteRegion();
  virtual void DrawImageSpot(QPainter& graphics, bool alternate, unsigned index, unsigned offset);

  // Draws the face's picture over the whole client area. The stretched copy
  // is made once per client size, so a frame costs one copy of it.
  void DrawPicture(QPainter& graphics, const QImage& picture);

  float ScaleX() const { return scaleX; }
  float ScaleY() const { return scaleY; }
  bool ClickSpotsShown() const { return clickSpotsShown; }
  int RememberedSpot() const { return rememberedSpot; }
  int ClickedSpot() const { return clickedSpot; }
  const QRegion& PanelRegion() const { return panelRegion; }

 protected:
  // The spots of the table, in picture pixels.
  std::span<const ClickSpot> ClickSpots() const { return {clickSpots, clickSpotCount}; }

  float scaleX = 0;
  float scaleY = 0;
  float pictureWidth = 0;
  float pictureHeight = 0;
  QRegion panelRegion;
  const ClickSpot* clickSpots = nullptr;
  unsigned clickSpotCount = 0;
  bool clickSpotsShown = false;
  int clickedSpot = -1;
  int rememberedSpot = -1;
  const ImageSpot* imageSpots = nullptr;
  unsigned imageSpotCount = 0;
  bool imageSpotOffsetOn = false;
  QImage stretchedPicture;
  qint64 stretchedFrom = 0;

 private:
  void OnMouseMove(int x, int y);
  // Outer size minus client size: the frame and the menu bar.
  QSize Decoration() const;

  // What the last paint asked for showed.
  bool shownOnce_ = false;
  bool shownOperational_ = false;
  exchange::PublishedScreen shownScreen_;
  std::string shownMarker_;
};

}  // namespace display
