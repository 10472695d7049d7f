/*
 * Keeps the browsers' view of one side of the unit by polling it on a timer. Each Poll reads the
 * link and the gauge, and reads the screen of the loaded layout only while that gauge is
 * operational. It then builds the view with SetStatusFields and SetScreenFields and emits
 * ViewChanged with only what ChangedFields finds. Pace lets PollPace slow the timer when polls are
 * quiet, and brings back the set period on a change, a waiting key or a press. Side L's poller
 * owns the session, side R's is built over it, and each polls through unit_.
 */
#include "web/unitpoller.h"

#include <cstring>

#include "platform/exchange/keys.h"
#include "platform/exchange/sideshift.h"
#include "web/unitview.h"

namespace web {

UnitPoller::UnitPoller(int periodMs, QObject* parent)
    : QObject(parent),
      periodMs_(periodMs),
      session_(std::in_place, exchange::SessionOptions{.keysWaitForLink = true}),
      unit_(session_->OwnSide()) {
  timer_.setInterval(periodMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &UnitPoller::Poll);
  // The view starts with the closed-link status words, so a page that opens before the first poll
  // still gets a status.
  SetStatusFields(view_, false, lastGauge_);
}

// sideL must come from the first constructor: its session_ is dereferenced, and a side-R poller's
// session_ stays empty.
UnitPoller::UnitPoller(int periodMs, UnitPoller& sideL, QObject* parent)
    : QObject(parent),
      periodMs_(periodMs),
      sideR_(std::in_place, *sideL.session_, common::UnitSide::R),
      unit_(*sideR_) {
  timer_.setInterval(periodMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &UnitPoller::Poll);
  SetStatusFields(view_, false, lastGauge_);
}

void UnitPoller::Start() { timer_.start(); }

std::optional<exchange::Layout> UnitPoller::LoadedLayout() const {
  if (!unit_.IsOpen()) return std::nullopt;
  return exchange::LayoutOfGaugeId(lastGauge_.gaugeId);
}

void UnitPoller::Poll() {
  unit_.Poll(true);
  const exchange::GaugeStatusCopy gauge = unit_.Gauge();
  const auto loaded = exchange::LayoutOfGaugeId(gauge.gaugeId);
  // Whichever layout is loaded is read; each page decides from its own
  // status word whether the screen is its to show.
  bool screenRead = false;
  if (unit_.IsOpen() && loaded && exchange::StateOf(gauge, std::nullopt) == exchange::GaugeState::Operational) {
    exchange::PublishedScreen next;
    if (unit_.ReadFields(exchange::ScreenReadList(*loaded, next))) {
      exchange::FinishScreenRead(*loaded, next);
      // At rest nothing differs and no view is built.
      screenRead = std::memcmp(&next, &screen_, sizeof screen_) != 0 || loaded != screenLayout_;
      screen_ = next;
      screenLayout_ = loaded;
    }
  }
  const bool linkOpen = unit_.IsOpen();
  const bool keysWaiting = unit_.KeysPending() > 0;
  if (!screenRead && linkOpen == lastLinkOpen_ && gauge.gaugeId == lastGauge_.gaugeId &&
      gauge.status == lastGauge_.status) {
    // On a quiet poll, keys still waiting keep the pace from resting.
    Pace(keysWaiting);
    return;
  }
  // The link and gauge are stored even when no view field changes, for example when status 0 turns
  // to 2 and both read Connected.
  lastLinkOpen_ = linkOpen;
  lastGauge_ = gauge;
  QJsonObject next = view_;
  SetStatusFields(next, linkOpen, gauge);
  if (screenRead) SetScreenFields(next, *loaded, screen_);
  QJsonObject changed = ChangedFields(view_, next);
  Pace(keysWaiting || !changed.isEmpty());
  if (changed.isEmpty()) return;
  view_ = next;
  emit ViewChanged(changed);
}

void UnitPoller::Pace(bool somethingHappened) {
  const int period = pace_.Next(somethingHappened, periodMs_);
  // The timer is restarted only for a new interval, so a running countdown is not pushed back, and
  // a timer not yet started stays stopped.
  if (timer_.isActive() && timer_.interval() != period) timer_.start(period);
}

UnitPoller::PressResult UnitPoller::Press(exchange::Layout layout, std::string_view keyName) {
  const auto key = exchange::KeyFor(layout, keyName);
  if (!key) return PressResult::UnknownKey;
  if (!unit_.Press(*key)) return PressResult::QueueFull;
  // A key ends the rest at once: its screen shows at the full rate.
  Pace(true);
  return PressResult::Queued;
}

}  // namespace web
