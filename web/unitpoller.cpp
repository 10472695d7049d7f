#include "web/unitpoller.h"

#include <cstring>

#include "platform/exchange/keys.h"
#include "platform/exchange/sideshift.h"
#include "web/unitview.h"

namespace web {

UnitPoller::UnitPoller(int periodMs, QObject* parent) : QObject(parent), periodMs_(periodMs), link_(ownLink_) {
  timer_.setInterval(periodMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &UnitPoller::Poll);
  SetStatusFields(view_, false, lastGauge_);
}

UnitPoller::UnitPoller(int periodMs, UnitPoller& sideL, QObject* parent)
    : QObject(parent),
      periodMs_(periodMs),
      link_(sideL.link_),
      sideR_(std::in_place, exchange::KeyQueue::DefaultCapacity,
             exchange::OnSide(common::UnitSide::R, exchange::KeyRing)) {
  timer_.setInterval(periodMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &UnitPoller::Poll);
  SetStatusFields(view_, false, lastGauge_);
}

bool UnitPoller::ReadFields(const exchange::ReadList& fields) {
  if (!sideR_) return link_.ReadFields(fields);
  exchange::ReadList list = exchange::OnSide(common::UnitSide::R, fields);
  sideR_->AddReadBack(list);
  if (!link_.ReadFields(list)) return false;
  sideR_->TakeReadBack();
  return true;
}

size_t UnitPoller::KeysPending() const { return sideR_ ? sideR_->Pending() : link_.KeysPending(); }

void UnitPoller::Start() { timer_.start(); }

std::optional<exchange::Layout> UnitPoller::LoadedLayout() const {
  if (!link_.IsOpen()) return std::nullopt;
  return exchange::LayoutOfGaugeId(lastGauge_.gaugeId);
}

void UnitPoller::Poll() {
  exchange::GaugeStatusCopy gauge;
  if (!sideR_) {
    link_.Poll(true);
    gauge = link_.Gauge();
  } else if (link_.IsOpen()) {
    // Side L's poller opens the link again after a loss.
    ReadFields(exchange::StatusReadList(gauge));
    const uint8_t asked = 1;
    if (link_.IsOpen() && gauge.gaugeId == 0) link_.Write(exchange::SideRRequest, 1, &asked);
    fsuipc::Result ignored;
    if (link_.IsOpen() && sideR_->HasWriteDue()) sideR_->Send(&ignored);
  }
  const auto loaded = exchange::LayoutOfGaugeId(gauge.gaugeId);
  // Whichever layout is loaded is read; each page decides from its own
  // status word whether the screen is its to show.
  bool screenRead = false;
  if (link_.IsOpen() && loaded && exchange::StateOf(gauge, std::nullopt) == exchange::GaugeState::Operational) {
    exchange::PublishedScreen next;
    if (ReadFields(exchange::ScreenReadList(*loaded, next))) {
      exchange::FinishScreenRead(*loaded, next);
      // At rest nothing differs and no view is built.
      screenRead = std::memcmp(&next, &screen_, sizeof screen_) != 0 || loaded != screenLayout_;
      screen_ = next;
      screenLayout_ = loaded;
    }
  }
  const bool linkOpen = link_.IsOpen();
  const bool keysWaiting = KeysPending() > 0;
  if (!screenRead && linkOpen == lastLinkOpen_ && gauge.gaugeId == lastGauge_.gaugeId &&
      gauge.status == lastGauge_.status) {
    Pace(keysWaiting);
    return;
  }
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
  if (timer_.isActive() && timer_.interval() != period) timer_.start(period);
}

UnitPoller::PressResult UnitPoller::Press(exchange::Layout layout, std::string_view keyName) {
  const auto key = exchange::KeyFor(layout, keyName);
  if (!key) return PressResult::UnknownKey;
  if (sideR_) {
    if (!sideR_->Push(*key)) return PressResult::QueueFull;
    fsuipc::Result ignored;
    if (link_.IsOpen()) sideR_->Send(&ignored);
  } else if (!link_.Press(*key)) {
    return PressResult::QueueFull;
  }
  // A key ends the rest at once: its screen shows at the full rate.
  Pace(true);
  return PressResult::Queued;
}

}  // namespace web
