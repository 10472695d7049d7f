// The program's one client of the offset service: polls the exchange block
// as the desktop displays do, keeps the browsers' view of the unit and
// writes the keys they press.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <optional>
#include <string_view>

#include "common/unitside.h"
#include "platform/exchange/keyqueue.h"
#include "platform/exchange/pollpace.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/exchange/session.h"

namespace web {

class UnitPoller : public QObject {
  Q_OBJECT

 public:
  // Side L's poller, with the program's one session.
  explicit UnitPoller(int periodMs, QObject* parent = nullptr);
  // Side R's poller of a two-unit cockpit, over side L's session: it reads
  // side R's block and sends to side R's key ring, and asks the gauge for
  // side R while that block says no unit.
  UnitPoller(int periodMs, UnitPoller& sideL, QObject* parent = nullptr);

  common::UnitSide Side() const { return sideR_ ? common::UnitSide::R : common::UnitSide::L; }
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

  // Side L's session reads and sends itself; side R's reads go through
  // it at side R's offsets and its keys through its own queue.
  bool ReadFields(const exchange::ReadList& fields);
  size_t KeysPending() const;

  // Keys wait in the queue while the link is away.
  exchange::Session ownLink_{{.keysWaitForLink = true}};
  exchange::Session& link_;
  std::optional<exchange::KeyQueue> sideR_;
  // What the last poll found, to tell a change from a quiet poll.
  exchange::PublishedScreen screen_;
  std::optional<exchange::Layout> screenLayout_;
  exchange::GaugeStatusCopy lastGauge_;
  bool lastLinkOpen_ = false;
  QJsonObject view_;
};

}  // namespace web
