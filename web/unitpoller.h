// The program's one client of the offset service: polls the exchange block
// as the desktop displays do, keeps the browsers' view of the unit and
// writes the keys they press.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <optional>
#include <string_view>

#include "platform/exchange/pollpace.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/exchange/session.h"

namespace web {

class UnitPoller : public QObject {
  Q_OBJECT

 public:
  // Side L's poller, with the program's one session.
  explicit UnitPoller(int periodMs, QObject* parent = nullptr);
  // Side R's poller of a two-unit cockpit, over side L's session (one
  // connection for the program): the session's view of side R.
  UnitPoller(int periodMs, UnitPoller& sideL, QObject* parent = nullptr);

  common::UnitSide Side() const { return unit_.Side(); }
  bool IsStarted() const { return timer_.isActive(); }

  void Start();
  // One poll: the link, the gauge, the screen of the loaded layout.
  void Poll();
  const QJsonObject& View() const { return view_; }
  // The period polls are made at now: the set one, or the rest's.
  int PeriodMs() const { return timer_.interval(); }
  // The layout of the gauge the last poll found, if any.
  std::optional<exchange::Layout> LoadedLayout() const;
  enum class PressResult { Queued, UnknownKey, QueueFull };
  // A key by the name on the unit's key ("LEGS", "1L", "A", "CLR"...) in
  // the given layout, sent at once to the unit's key ring, or kept in order
  // behind the others while the ring is full.
  PressResult Press(exchange::Layout layout, std::string_view keyName);

 signals:
  // Only the fields that changed since the last signal.
  void ViewChanged(const QJsonObject& changedFields);

 private:
  QTimer timer_;
  int periodMs_;
  // At rest, as the desktop displays rest, when nothing changes.
  exchange::PollPace pace_;
  void Pace(bool somethingHappened);

  // Side L's poller holds the program's session, where keys wait in the
  // queue while the link is away; side R's holds a view over it.
  std::optional<exchange::Session> session_;
  std::optional<exchange::SideView> sideR_;
  // The unit polled: the session's own side, or side R's view.
  exchange::SideView& unit_;
  // What the last poll found, to tell a change from a quiet poll.
  exchange::PublishedScreen screen_;
  std::optional<exchange::Layout> screenLayout_;
  exchange::GaugeStatusCopy lastGauge_;
  bool lastLinkOpen_ = false;
  QJsonObject view_;
};

}  // namespace web
