#include "web/unitpoller.h"

#include <cstring>

#include "platform/exchange/keys.h"
#include "web/unitview.h"

namespace web {

UnitPoller::UnitPoller(int periodMs, QObject* parent) : QObject(parent) {
  timer.setInterval(periodMs);
  timer.setTimerType(Qt::PreciseTimer);
  connect(&timer, &QTimer::timeout, this, &UnitPoller::Poll);
  SetStatusFields(view, false, lastGauge);
}

void UnitPoller::Start() { timer.start(); }

std::optional<exchange::Layout> UnitPoller::LoadedLayout() const {
  if (!link.IsOpen()) return std::nullopt;
  return exchange::LayoutOfGaugeId(lastGauge.gaugeId);
}

void UnitPoller::Poll() {
  link.Poll(true);
  SendKeys();
  const exchange::GaugeStatusCopy gauge = link.Gauge();
  const auto loaded = exchange::LayoutOfGaugeId(gauge.gaugeId);
  // Whichever layout is loaded is read; each page decides from its own
  // status word whether the screen is its to show.
  bool screenRead = false;
  if (link.IsOpen() && loaded && exchange::StateOf(gauge, std::nullopt) == exchange::GaugeState::Operational) {
    exchange::PublishedScreen next;
    if (link.ReadFields(exchange::ScreenReadList(*loaded, next))) {
      exchange::FinishScreenRead(*loaded, next);
      // At rest nothing differs and no view is built.
      screenRead = std::memcmp(&next, &screen, sizeof screen) != 0 || loaded != screenLayout;
      screen = next;
      screenLayout = loaded;
    }
  }
  const bool linkOpen = link.IsOpen();
  if (!screenRead && linkOpen == lastLinkOpen && gauge.gaugeId == lastGauge.gaugeId && gauge.status == lastGauge.status)
    return;
  lastLinkOpen = linkOpen;
  lastGauge = gauge;
  QJsonObject next = view;
  SetStatusFields(next, linkOpen, gauge);
  if (screenRead) SetScreenFields(next, *loaded, screen);
  QJsonObject changed = ChangedFields(view, next);
  if (changed.isEmpty()) return;
  view = next;
  emit ViewChanged(changed);
}

UnitPoller::PressResult UnitPoller::Press(exchange::Layout layout, std::string_view keyName) {
  const auto key = exchange::KeyFor(layout, keyName);
  if (!key) return PressResult::UnknownKey;
  if (!keys.Push(*key)) return PressResult::QueueFull;
  SendKeys();
  return PressResult::Queued;
}

void UnitPoller::SendKeys() {
  if (!link.IsOpen() || keys.IsEmpty()) return;
  fsuipc::Result result;
  // A lost link shows at the next poll; the keys wait for it in the queue.
  keys.Exchange(&result);
}

}  // namespace web
