#include "web/unitpoller.h"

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
  QJsonObject next = view;
  lastGauge = link.Gauge();
  SetStatusFields(next, link.IsOpen(), lastGauge);
  const auto loaded = exchange::LayoutOfGaugeId(lastGauge.gaugeId);
  // Whichever layout is loaded is read; each page decides from its own
  // status word whether the screen is its to show.
  if (link.IsOpen() && loaded && exchange::StateOf(lastGauge, std::nullopt) ==
                                     exchange::GaugeState::Operational) {
    if (link.ReadFields(exchange::ScreenReadList(*loaded, screen))) {
      exchange::FinishScreenRead(*loaded, screen);
      SetScreenFields(next, *loaded, screen);
    } else {
      SetStatusFields(next, false, lastGauge);
    }
  }
  QJsonObject changed = ChangedFields(view, next);
  if (changed.isEmpty()) return;
  view = next;
  emit ViewChanged(changed);
}

bool UnitPoller::Press(exchange::Layout layout, std::string_view keyName) {
  const auto key = exchange::KeyFor(layout, keyName);
  if (!key) return false;
  if (key->character) {
    link.SendChar(key->offset, char(key->value));
  } else {
    link.SetKeyFlag(key->offset);
  }
  return true;
}

}  // namespace web
