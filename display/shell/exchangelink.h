// The display's side of the exchange block: keeps the offset link open,
// polls the gauge identifier and status, copies the published screen and
// writes key flags and typed characters, each write in an exchange of its
// own. The fields and their decoding are the shared published-screen
// reader's; this adds the link's life and the display's states.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"

namespace display {

// What the display is connected to, decided anew on every poll.
enum class DisplayState { NoConnection, GaugeNotLoaded, WrongGauge, Connected, Operational };

const char* StatusWord(DisplayState state);

// A status byte other than 0 and 1 under the display's own identifier is
// "Connected": the gauge is there but does not say it is operational.
DisplayState DecideState(bool linkOpen, const exchange::GaugeStatusCopy& gauge,
                         exchange::Layout ownLayout);

// How long a closed link waits before the next open after a failed call that
// blocked for `blocked`: a refused connection is retried on the next poll,
// while a server that kept the window waiting (50 ms or more) is asked again
// only after four times as long (at most 4 s), so the window stays usable
// between attempts. A refusal the user must mend (no key or a wrong one, an
// unreadable key file, a malformed address) waits the longest.
std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked);

class ExchangeLink {
 public:
  using Clock = std::chrono::steady_clock;

  ExchangeLink() = default;
  ExchangeLink(const ExchangeLink&) = delete;
  ExchangeLink& operator=(const ExchangeLink&) = delete;
  ~ExchangeLink();

  bool IsOpen() const { return open; }
  // The identifier read by the last poll (0 when it read none) and the last
  // status byte read.
  const exchange::GaugeStatusCopy& Gauge() const { return gauge; }

  // With the link open: reads the status byte, and the identifier when asked
  // for, in one exchange; a failed exchange closes the link. With the link
  // closed: reopens it and reads nothing on this poll.
  void Poll(bool readIdentifier);
  // The fields in their order, in one exchange; false (and the link closed)
  // when it fails.
  bool ReadFields(const exchange::ReadList& fields);
  // Writes 1 while the link is open; a lost link shows at the next poll.
  void SetKeyFlag(uint16_t offset);
  // Writes one character; a failed exchange closes the link.
  void SendChar(uint16_t offset, char character);

 private:
  bool Process();
  void Reopen();
  bool SayRefusal(fsuipc::Result result);

  bool open = false;
  fsuipc::Result saidRefusal = fsuipc::Result::Ok;  // the refusal last written to standard error
  exchange::GaugeStatusCopy gauge;
  Clock::time_point nextOpenAttempt{};
};

}  // namespace display
