// The display's side of the exchange block: keeps the offset link open,
// polls the gauge identifier and status, copies the published screen and
// writes key flags and typed characters through the key queue: a press is
// written at once when the gauge has taken the one before, else when the
// poll reads that one's byte back as 0. The fields and their decoding are
// the shared published-screen reader's; this adds the link's life, its
// health and the display's states.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/exchange/keyqueue.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"

namespace display {

// What the display is connected to, decided anew on every poll.
enum class DisplayState { NoConnection, GaugeNotLoaded, WrongGauge, Connected, Operational };

const char* StatusWord(DisplayState state);

// A status byte other than 0 and 1 under the display's own identifier is
// "Connected": the gauge is there but does not say it is operational.
DisplayState DecideState(bool linkOpen, const exchange::GaugeStatusCopy& gauge, exchange::Layout ownLayout);

// How long a closed link waits before the next open after a failed call that
// blocked for `blocked`: a refused connection is retried on the next poll,
// while a server that kept the window waiting (50 ms or more) is asked again
// only after four times as long (at most 4 s), so the window stays usable
// between attempts. A refusal the user must mend (no key or a wrong one, an
// unreadable key file, a malformed address) waits the longest.
std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked);

// How the link is doing, for the status dialog and the face's marker.
struct LinkHealth {
  std::chrono::milliseconds roundTrip{0};  // of the last exchange that succeeded
  std::chrono::milliseconds age{0};        // since it ended
  bool everExchanged = false;
};

// Slower than this a round trip holds up the display noticeably; older than
// this the screen shown is stale.
constexpr std::chrono::milliseconds SlowRoundTrip{200};
constexpr std::chrono::milliseconds StaleAge{1000};

// The face's small marker: "KEYS FULL" while presses are refused, else
// "LINK SLOW 350 MS" or "LINK STALE 3 S" while the link is open but not
// well; empty when all is well.
std::string MarkerText(bool linkOpen, const LinkHealth& health, bool keysFull);
// One line for the status dialog: round trip, age, keys waiting.
std::string LinkStatusText(bool linkOpen, const LinkHealth& health, size_t keysPending);

class ExchangeLink {
 public:
  using Clock = std::chrono::steady_clock;

  ExchangeLink() = default;
  ExchangeLink(const ExchangeLink&) = delete;
  ExchangeLink& operator=(const ExchangeLink&) = delete;
  ~ExchangeLink();

  bool IsOpen() const { return open_; }
  // The identifier read by the last poll (0 when it read none) and the last
  // status byte read.
  const exchange::GaugeStatusCopy& Gauge() const { return gauge_; }

  // With the link open: reads the status byte, and the identifier when asked
  // for, in one exchange; a failed exchange closes the link. With the link
  // closed: reopens it and reads nothing on this poll.
  void Poll(bool readIdentifier);
  // The fields in their order, in one exchange; false (and the link closed)
  // when it fails.
  bool ReadFields(const exchange::ReadList& fields);
  // Queues a press of the flag key (its byte set to 1) or a typed character
  // while the link is open, written at once when the gauge is free; false
  // when the queue is full or the link closed, and the press is not kept.
  bool SetKeyFlag(uint16_t offset);
  bool SendChar(uint16_t offset, char character);
  bool KeysFull() const { return keys_.IsFull(); }
  size_t KeysPending() const { return keys_.Pending(); }

  LinkHealth Health(Clock::time_point now = Clock::now()) const;
  std::string Marker() const { return MarkerText(open_, Health(), keys_.IsFull()); }
  std::string StatusText() const { return LinkStatusText(open_, Health(), keys_.Pending()); }

 private:
  bool Press(const exchange::KeyWrite& key);
  void WriteDueKey();
  bool Process();
  void Reopen();
  bool SayRefusal(fsuipc::Result result);

  bool open_ = false;
  fsuipc::Result saidRefusal_ = fsuipc::Result::Ok;  // the refusal last written to standard error
  exchange::KeyQueue keys_;
  Clock::duration lastRoundTrip_{};
  Clock::time_point lastGoodExchange_{};
  bool exchanged_ = false;
  exchange::GaugeStatusCopy gauge_;
  Clock::time_point nextOpenAttempt_{};
};

}  // namespace display
