// A client's session with the exchange block, the one every unit uses (the
// desktop faces, the web unit, the probe and its terminal unit): it opens the
// offset link to the configured server or a given one with its key, opens it
// again after a loss with a back-off, polls the gauge's identifier and
// status, reads the fields a unit asks for, and hands key presses to the
// gauge through the key queue: a press is written at once when the gauge has
// taken the one before, else when a poll reads that one's byte back as 0.
// It drives the process's one offset link, so a process holds one session;
// a program that shows both units of a two-unit cockpit reaches the other
// unit through a SideView over the same session.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "common/problem.h"
#include "common/unitside.h"
#include "platform/exchange/keyqueue.h"
#include "platform/exchange/keys.h"
#include "platform/exchange/linkhealth.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/serveraddress.h"

namespace exchange {

// How long a closed link waits before the next open after a failed call that
// blocked for `blocked`: a refused connection is retried on the next poll,
// while a server that kept the caller waiting (50 ms or more) is asked again
// only after four times as long (at most 4 s), so a window stays usable
// between attempts. A refusal the user must mend (no key or a wrong one, an
// unreadable key file, a malformed address) waits the longest.
std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked);

// A refusal that asking again cannot mend: a key, a key file, the address.
bool UserMustMend(fsuipc::Result result);

struct SessionOptions {
  // The server and the key it asks for; none: the configured server
  // (KESTRANE_SERVER, else link.cfg with its key file), looked up at each open.
  std::optional<fsuipc::ServerAddress> server{};
  std::string key{};
  // Says a refusal the user must mend once on standard error, as
  // "PROGRAM: cannot reach offset server at HOST:PORT: reason".
  bool sayRefusals = false;
  // Presses made while the link is closed wait in the queue for it; else
  // they are refused, as a face whose title says there is no connection.
  bool keysWaitForLink = false;
  // The unit of a two-unit cockpit this session is: its block's fields and
  // its key ring. Side R is asked for while its block says no unit.
  common::UnitSide side = common::UnitSide::L;
};

// What a program told where the server is opens: `server` and `keyFile`
// when given, else the configured ones. A problem for a malformed configured
// address or a key file that cannot be used.
common::Parsed<SessionOptions> ChosenServer(const std::optional<fsuipc::ServerAddress>& server,
                                            const std::string& keyFile);

class Session;

// One unit of a two-unit cockpit over a session's link: the unit's fields at
// its side's offsets, its own key queue sending to its side's key ring, and,
// for side R, the ask for the unit while its block says none. Its link, the
// link's health and the back-off are the session's, so a program showing
// both units keeps one connection. A session has one for its own side
// (Session::OwnSide()); more may be made over it and must not outlive it.
class SideView {
 public:
  using Clock = std::chrono::steady_clock;

  SideView(Session& session, common::UnitSide side);
  SideView(const SideView&) = delete;
  SideView& operator=(const SideView&) = delete;

  common::UnitSide Side() const { return side_; }
  // Another side from now on; presses not yet taken by the old side's unit
  // are dropped with its queue.
  void SetSide(common::UnitSide side);
  bool IsOpen() const;

  // With the link open: reads the status byte, and the identifier when asked
  // for, with the key ring's head, in one exchange; a failed exchange
  // closes the link. With the link closed: reopens it when its back-off is
  // over and reads nothing on this poll.
  void Poll(bool readIdentifier);
  // The identifier read by the last poll (0 when it read none) and the last
  // status byte read.
  const GaugeStatusCopy& Gauge() const { return gauge_; }
  // The reads in order with the key ring's head in one exchange, then the
  // waiting keys when there are some; false (and the link closed) when it
  // fails. No reads and no key waiting cost no exchange.
  bool Exchange(const ReadList& reads);
  // The fields in their order, at this side, in one exchange; false (and
  // the link closed) when it fails.
  bool ReadFields(const ReadList& fields);

  // Queues a press, sent at once to this side's key ring; false when the
  // queue is full or (see keysWaitForLink) the link is closed, and the press
  // is not kept.
  bool Press(const KeyWrite& key);
  bool SetKeyFlag(uint16_t offset) { return Press({offset, 1, false}); }
  bool SendChar(uint16_t offset, char character) { return Press({offset, uint8_t(character), true}); }
  bool KeysFull() const { return keys_.IsFull(); }
  // Presses the gauge has not taken yet, those in the ring included.
  size_t KeysPending() const { return keys_.Pending(); }
  // Presses not yet sent (the ring was full).
  size_t KeysUnsent() const { return keys_.Unsent(); }

  // The link's, shared by every side over it.
  LinkHealth Health(Clock::time_point now = Clock::now()) const;
  std::string Marker() const;
  std::string StatusText() const;

 private:
  // The one step that hands the due press to the gauge.
  void SendDueKey();
  void AskForSideRIfAbsent(const ReadList& reads);

  Session& session_;
  common::UnitSide side_;
  KeyQueue keys_;
  GaugeStatusCopy gauge_;
};

class Session {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Session(SessionOptions options = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  bool IsOpen() const { return open_; }
  // Opens the link now, whatever the back-off says; false with LastFailure().
  bool Open();
  // A closed link is opened again once its back-off is over; true when the
  // link is open after the call.
  bool Reconnect();
  // The back-off of a closed link is over.
  bool ReconnectDue(Clock::time_point now = Clock::now()) const { return !open_ && now >= nextOpenAttempt_; }

  // The unit at the session's side (SessionOptions::side); the calls below
  // that read fields or send keys are its.
  SideView& OwnSide() { return own_; }
  const SideView& OwnSide() const { return own_; }

  void Poll(bool readIdentifier) { own_.Poll(readIdentifier); }
  const GaugeStatusCopy& Gauge() const { return own_.Gauge(); }
  bool Exchange(const ReadList& reads) { return own_.Exchange(reads); }
  bool ReadFields(const ReadList& fields) { return own_.ReadFields(fields); }
  common::UnitSide Side() const { return own_.Side(); }
  void SetSide(common::UnitSide side) { own_.SetSide(side); }

  // Raw bytes of the offset space, one exchange each.
  bool Read(uint32_t offset, uint32_t size, void* destination);
  bool Write(uint32_t offset, uint32_t size, const void* source);

  bool Press(const KeyWrite& key) { return own_.Press(key); }
  bool SetKeyFlag(uint16_t offset) { return own_.SetKeyFlag(offset); }
  bool SendChar(uint16_t offset, char character) { return own_.SendChar(offset, character); }
  bool KeysFull() const { return own_.KeysFull(); }
  size_t KeysPending() const { return own_.KeysPending(); }
  size_t KeysUnsent() const { return own_.KeysUnsent(); }

  LinkHealth Health(Clock::time_point now = Clock::now()) const;
  std::string Marker() const { return own_.Marker(); }
  std::string StatusText() const { return own_.StatusText(); }

  // Why the last open or exchange failed (Ok before any failure).
  fsuipc::Result LastFailure() const { return lastFailure_; }
  // The server as HOST:PORT, or where a malformed address came from.
  std::string ServerText() const;
  // "cannot reach offset server at HOST:PORT: reason" for LastFailure().
  std::string FailureLine() const;

 private:
  friend class SideView;

  bool Process();
  // The fields where they are, in one exchange.
  bool ReadAt(const ReadList& fields);
  // A call that blocked for `blocked` failed: the link is closed until its
  // back-off is over.
  bool Lost(Clock::duration blocked, fsuipc::Result result);
  bool Fail(fsuipc::Result result);
  void SayRefusal(fsuipc::Result result);

  SessionOptions options_;
  bool open_ = false;
  fsuipc::Result lastFailure_ = fsuipc::Result::Ok;
  fsuipc::Result saidRefusal_ = fsuipc::Result::Ok;  // the refusal last written to standard error
  Clock::duration lastRoundTrip_{};
  Clock::time_point lastGoodExchange_{};
  bool exchanged_ = false;
  Clock::time_point nextOpenAttempt_{};
  SideView own_;
};

}  // namespace exchange
