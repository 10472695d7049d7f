/*
 * Shows the unit's face as a picture scaled to the window, with clickable spots on it.
 * DispatchPanelMessage handles paint, keys, mouse and the three sizing commands itself and passes
 * everything else to ExtDevice. Paint keeps a back buffer of the client size and the scale from
 * picture pixels to client pixels, and remakes both only when the size changes or a repaint is
 * forced. HitTest, ToWindowRect and the region calls all use that scale: until a paint with a
 * picture sets it, HitTest finds no spot and every rectangle collapses to the origin. A mouse move
 * remembers the spot under the pointer, and a button release acts on that remembered spot. The
 * spot tables are stored as pointer and count, not copied.
 */
#include "display/shell/extpanel.h"

#include <cstring>

#include "display/shell/devicewindow.h"
#include "display/shell/virtualkeys.h"

namespace display {

namespace {
// 96 dots per inch, so a face's point sizes mean the same pixels everywhere.
constexpr int DotsPerMeter = 3780;
}  // namespace

ExtPanel::ExtPanel(const DeviceProfile& profile) : ExtDevice(profile) {}

bool ExtPanel::Create(const char* windowClassName, const char* titleBase, int alwaysOnTopItem) {
  // If the base window cannot be made, the face is never set up and false is returned.
  if (!ExtDevice::Create(windowClassName, titleBase, alwaysOnTopItem)) return false;
  InitFace();
  return true;
}

void ExtPanel::DispatchPanelMessage(const PanelMessage& message) {
  switch (message.kind) {
    case MessageKind::Paint: Paint(false); return;
    case MessageKind::KeyDown: OnKey(message.key); return;
    case MessageKind::SysKeyDown:
      // Alt combinations are the window's; only F10 is a key of the unit.
      if (message.key == vk::F10) OnKey(vk::F10);
      return;
    case MessageKind::MouseMove: OnMouseMove(message.x, message.y); return;
    // Button releases carry no position here. They act on the spot the last mouse move found, or
    // on -1 when it found none, which OnMouseButton ignores.
    case MessageKind::LeftButtonUp: OnMouseButton(MouseMessage::LeftButtonUp, 0, rememberedSpot); return;
    case MessageKind::RightButtonUp: OnMouseButton(MouseMessage::RightButtonUp, 0, rememberedSpot); return;
    case MessageKind::MouseWheel: OnMouseButton(MouseMessage::MouseWheel, message.wheelDelta, rememberedSpot); return;
    case MessageKind::Command:
      switch (message.command) {
        // The menu check mark follows the shown state that the toggle returns.
        case command::ShowClickSpots: window->SetChecked(command::ShowClickSpots, ToggleClickSpots()); return;
        case command::RatioByWidth: ResetRatioByWidth(); return;
        case command::RatioByHeight: ResetRatioByHeight(); return;
        case command::InitialSize: ResetInitialSize(); return;
        default: break;
      }
      break;
    default: break;
  }
  // Commands not matched above, and kinds such as Destroy and Timer, are handled by ExtDevice.
  ExtDevice::DispatchPanelMessage(message);
}

void ExtPanel::Paint(bool force) {
  if (!window) return;
  const QSize client = window->ClientSize();
  // A zero-sized client, for example a minimised window, paints nothing and keeps the old buffer.
  if (client.isEmpty()) return;
  // A 400x300 picture in an 800x450 client gives scaleX 2.0 and scaleY 1.5, because the stretch is
  // not uniform.
  if (force || client.width() != lastClientWidth || client.height() != lastClientHeight) {
    backBuffer = QImage(client, QImage::Format_RGB32);
    backBuffer.setDotsPerMeterX(DotsPerMeter);
    backBuffer.setDotsPerMeterY(DotsPerMeter);
    // Without picture sizes the scales keep their last values, which start at 0.
    if (pictureWidth > 0 && pictureHeight > 0) {
      scaleX = float(client.width()) / pictureWidth;
      scaleY = float(client.height()) / pictureHeight;
    }
    lastClientWidth = client.width();
    lastClientHeight = client.height();
  }
  const bool scaled = pictureWidth > 0 && pictureHeight > 0;
  // Without a picture nothing covers the buffer.
  if (!scaled) backBuffer.fill(window->palette().window().color());
  QPainter graphics(&backBuffer);
  if (scaled) graphics.scale(scaleX, scaleY);
  graphics.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  Draw(graphics);
}

void ExtPanel::DrawPicture(QPainter& graphics, const QImage& picture) {
  if (picture.isNull()) return;
  const QSize client(lastClientWidth, lastClientHeight);
  // The picture is drawn as it is when it already matches the client, or when no client size has
  // been recorded yet.
  if (client == picture.size() || client.isEmpty()) {
    graphics.drawImage(QPointF(0, 0), picture);
    return;
  }
  // The stretched copy is remade only when the client size or the source image, identified by its
  // cache key, has changed.
  if (stretchedPicture.size() != client || stretchedFrom != picture.cacheKey()) {
    stretchedPicture = picture.scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretchedFrom = picture.cacheKey();
  }
  graphics.save();
  // The copy is already client-sized, so the picture-to-client scale is dropped for this draw. The
  // restore puts it back so later drawing stays in picture pixels.
  graphics.resetTransform();
  graphics.drawImage(QPointF(0, 0), stretchedPicture);
  graphics.restore();
}

void ExtPanel::Draw(QPainter& graphics) {
  DrawMarker(graphics);
  // The outlines use picture pixels, and the painter's scale maps them onto the client.
  if (clickSpots == nullptr || !clickSpotsShown) return;
  graphics.setPen(QPen(QColor(255, 0, 0), 1.0));
  graphics.setBrush(Qt::NoBrush);
  for (const ClickSpot& spot : ClickSpots()) {
    graphics.drawRect(spot.x, spot.y, spot.width, spot.height);
  }
}

void ExtPanel::OnMouseMove(int x, int y) {
  mouseX = x;
  mouseY = y;
  // Later button releases act on the spot found here.
  rememberedSpot = HitTest(x, y);
  if (rememberedSpot >= 0) {
    SetHandCursor();
  } else if (window) {
    window->SetHandCursor(false);
  }
}

void ExtPanel::OnMouseButton(MouseMessage message, int wheelDelta, int spotIndex) {
  // A miss from HitTest (-1) and any index past the table both end here.
  if (spotIndex < 0 || unsigned(spotIndex) >= clickSpotCount) return;
  const ClickSpot& spot = clickSpots[spotIndex];
  const int mask = ButtonMask(message, wheelDelta);
  // A spot reacts only to the buttons in its mask. clickedSpot is set before the callback, so the
  // callback can read it through the panel it receives.
  if ((spot.buttonMask & mask) != 0 && spot.callback != nullptr) {
    clickedSpot = spotIndex;
    spot.callback(*this, mask);
  }
  // The hand cursor is set again after every release on a valid spot, whether or not the spot
  // reacted.
  SetHandCursor();
}

int ExtPanel::HitTest(int x, int y) const {
  if (clickSpots == nullptr) return -1;
  // Without a picture there is no scale and every spot would shrink onto the
  // corner pixel; the keys cannot be clicked then.
  if (scaleX <= 0 || scaleY <= 0) return -1;
  for (unsigned i = 0; i < clickSpotCount; ++i) {
    const ClickSpot& spot = clickSpots[i];
    WindowRectI r = ToWindowRect(float(spot.x), float(spot.y), float(spot.width), float(spot.height));
    // Both edges are inclusive. A spot at x 10 with width 20 and scaleX 1.5 covers client x 15
    // through 45.
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) return int(i);
  }
  return -1;
}

void ExtPanel::SetHandCursor() {
  if (window) window->SetHandCursor(true);
}

bool ExtPanel::ToggleClickSpots() {
  clickSpotsShown = !clickSpotsShown;
  Invalidate();
  return clickSpotsShown;
}

QSize ExtPanel::Decoration() const { return window->frameGeometry().size() - window->ClientSize(); }

void ExtPanel::ResetRatioByWidth() {
  if (pictureWidth <= 0 || pictureHeight <= 0) return;
  // A 400x300 picture gives 1.333. A client 500 high then asks for a client 666 wide, plus the
  // decoration width, and the outer height is kept.
  const float aspect = pictureWidth / pictureHeight;
  const QSize decoration = Decoration();
  const QSize client = window->ClientSize();
  const QSize outer = window->frameGeometry().size();
  window->ResizeOuter(int(aspect * float(client.height()) + float(decoration.width())), outer.height());
}

void ExtPanel::ResetRatioByHeight() {
  if (pictureWidth <= 0 || pictureHeight <= 0) return;
  const float aspect = pictureWidth / pictureHeight;
  const QSize decoration = Decoration();
  const QSize client = window->ClientSize();
  const QSize outer = window->frameGeometry().size();
  // The client height becomes the client width divided by the aspect, plus the decoration height,
  // and the outer width is kept.
  window->ResizeOuter(outer.width(), int(float(client.width()) / aspect + float(decoration.height())));
}

void ExtPanel::ResetInitialSize() {
  if (pictureWidth <= 0 || pictureHeight <= 0) return;
  const QSize decoration = Decoration();
  // The client goes back to the picture's own size, so the next paint gives a scale of 1.
  window->ResizeOuter(int(float(decoration.width()) + pictureWidth), int(float(decoration.height()) + pictureHeight));
}

void ExtPanel::SetKeyFlag(uint16_t offset) {
  link.SetKeyFlag(offset);
  PacePoll(true);
}

void ExtPanel::SetClickSpots(const ClickSpot* table, unsigned count) {
  clickSpots = table;
  // A null table forces the count to 0, so loops and bound checks never reach it.
  clickSpotCount = table != nullptr ? count : 0;
}

void ExtPanel::SetImageSpots(const ImageSpot* table, unsigned count) {
  imageSpots = table;
  imageSpotCount = table != nullptr ? count : 0;
}

int ExtPanel::ButtonMask(MouseMessage message, int wheelDelta) const {
  switch (message) {
    case MouseMessage::LeftButtonUp: return button::LeftUp;
    case MouseMessage::RightButtonUp: return button::RightUp;
    // A positive delta means turned away from the user; zero or negative counts as toward.
    case MouseMessage::MouseWheel: return wheelDelta > 0 ? button::WheelAway : button::WheelToward;
  }
  return 0;
}

WindowRectI ExtPanel::ToWindowRectF(const RectF& rect) const {
  return ToWindowRect(rect.x, rect.y, rect.width, rect.height);
}

WindowRectI ExtPanel::ToWindowRect(float x, float y, float width, float height) const {
  // Each corner is truncated separately, and right and bottom are far edges, not sizes.
  return {int(x * scaleX), int(y * scaleY), int((x + width) * scaleX), int((y + height) * scaleY)};
}

void ExtPanel::AddRectRegion(const RectF& rect) {
  WindowRectI r = ToWindowRectF(rect);
  AddRegion(QRegion(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void ExtPanel::AddImageRegion(unsigned index) {
  // An index past the table adds nothing.
  if (index >= imageSpotCount) return;
  const ImageSpot& spot = imageSpots[index];
  AddRectRegion({spot.x, spot.y, spot.width, spot.height});
}

// Regions build up until DeleteRegion clears them.
void ExtPanel::AddRegion(const QRegion& region) { panelRegion = panelRegion.united(region); }

void ExtPanel::DeleteRegion() { panelRegion = QRegion(); }

// Small, in the picture's top left corner, away from the unit's screen.
void ExtPanel::DrawMarker(QPainter& graphics) {
  const std::string marker = link.Marker();
  // An empty marker draws nothing.
  if (marker.empty()) return;
  QFont font = graphics.font();
  font.setPixelSize(11);
  font.setBold(true);
  graphics.setFont(font);
  graphics.setPen(QColor(255, 150, 20));
  // The position is in picture pixels, so the marker moves and scales with the face.
  graphics.drawText(QPointF(6, 14), QString::fromStdString(marker));
}

bool ExtPanel::InvalidateWhenChanged(bool operational, const exchange::PublishedScreen& screen) {
  std::string marker = link.Marker();
  // The first call always repaints, because shownOnce_ starts false. After that, a change in the
  // operational state, the marker or the screen bytes asks for a paint.
  const bool same = shownOnce_ && operational == shownOperational_ && marker == shownMarker_ &&
                    std::memcmp(&screen, &shownScreen_, sizeof screen) == 0;
  if (same) return false;
  shownOnce_ = true;
  shownOperational_ = operational;
  shownScreen_ = screen;
  // The marker is moved because it is not read again after the comparison.
  shownMarker_ = std::move(marker);
  Invalidate();
  return true;
}

void ExtPanel::DrawImageSpot(QPainter& graphics, bool alternate, unsigned index, unsigned offset) {
  // Index 4 with the alternate set and offset 2 draws entry 7 when offsets are on, and entry 5
  // when they are off.
  unsigned drawn = index + (alternate ? 1 : 0) + (imageSpotOffsetOn ? offset : 0);
  // A computed entry past the table draws nothing.
  if (drawn >= imageSpotCount) return;
  const ImageSpot& spot = imageSpots[drawn];
  graphics.drawImage(QPointF(spot.x, spot.y), spot.image);
}

}  // namespace display
