/*
 * Keeps the process's one offset link open and reads and writes through it for the unit views.
 * Session opens the link, either to a given server with its key or the default way, and after a
 * failure sets a back-off from how long the failed call blocked. It records the last failure, and
 * reports refusals the user must mend once on standard error. SideView does each poll's work: it
 * shifts reads to its side, adds the key ring's read-back, runs one exchange through
 * Session::ReadAt, then sends any due press and, for side R, requests the unit. A failed exchange
 * or send goes through Lost, which closes the link; the next Poll then calls Reconnect instead of
 * reading.
 */
#include "platform/exchange/session.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/exchange/sideshift.h"
#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/wire.h"

namespace exchange {

namespace {
constexpr std::chrono::milliseconds LongestReconnectWait{4000};

// Shorter than this, a failed call did not hold up the caller.
constexpr std::chrono::milliseconds NoticeableBlock{50};
}  // namespace

// Blocked 30 ms gives 0, so the next poll retries; 200 ms gives 800 ms; 2 s gives 8 s, capped at 4
// s.
std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked) {
  if (blocked < NoticeableBlock) return std::chrono::milliseconds(0);
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(blocked * 4);
  return std::min(wait, LongestReconnectWait);
}

bool UserMustMend(fsuipc::Result result) {
  return result == fsuipc::Result::KeyRequired || result == fsuipc::Result::KeyRejected ||
         result == fsuipc::Result::BadKeyFile || result == fsuipc::Result::BadAddress ||
         result == fsuipc::Result::ServerUnlocked;
}

// The configured choice is looked up even when a server is given, because an empty keyFile falls
// back to the configured key file either way. With no key file at all the key stays empty.
common::Parsed<SessionOptions> ChosenServer(const std::optional<fsuipc::ServerAddress>& server,
                                            const std::string& keyFile) {
  const fsuipc::AddressChoice choice = fsuipc::ConfiguredServerAddress();
  SessionOptions options;
  options.server = server ? server : choice.address;
  // Neither a given nor a readable configured address: the problem names where the configured one
  // came from.
  if (!options.server) return common::Problem{.path = choice.source, .reason = "the server address is not HOST:PORT"};
  if (const std::string& file = keyFile.empty() ? choice.keyFile : keyFile; !file.empty()) {
    common::Parsed<std::string> key = fsuipc::ReadKeyFile(file);
    if (!key) return key.problem();
    options.key = std::move(*key);
  }
  return options;
}

// own_ is declared after options_, so it is built from the moved options, not the parameter.
Session::Session(SessionOptions options) : options_(std::move(options)), own_(*this, options_.side) {}

Session::~Session() {
  if (open_) fsuipc::CloseLink();
}

bool Session::Open() {
  // Drops any link still open first; open_ stays false unless this open succeeds.
  fsuipc::CloseLink();
  open_ = false;
  fsuipc::Result result = fsuipc::Result::Ok;
  const bool opened =
      options_.server ? fsuipc::OpenLinkTo(*options_.server, &result, {}, options_.key) : fsuipc::OpenLink(0, &result);
  if (!opened) return Fail(result);
  open_ = true;
  // Cleared so the same refusal is printed again if a later open fails after this success.
  saidRefusal_ = fsuipc::Result::Ok;
  return true;
}

bool Session::Reconnect() {
  if (open_) return true;
  const Clock::time_point start = Clock::now();
  // Still within the back-off: the link is not touched and no failure is recorded.
  if (!ReconnectDue(start)) return false;
  if (Open()) return true;
  const Clock::time_point end = Clock::now();
  SayRefusal(lastFailure_);
  // Refused for a key or an address: asking again at every poll would only
  // fill the simulator's log until the user mends it.
  nextOpenAttempt_ = end + (UserMustMend(lastFailure_) ? LongestReconnectWait : ReconnectWait(end - start));
  return false;
}

bool Session::Fail(fsuipc::Result result) {
  lastFailure_ = result;
  return false;
}

// Only once while it lasts: a face says no more than "No FSUIPC
// Connection", and a simulator that is merely away is no news.
void Session::SayRefusal(fsuipc::Result result) {
  // Prints only when enabled, for a refusal the user must mend, and when it differs from the last
  // one printed: KeyRejected twice in a row prints once; a following BadAddress prints again.
  if (!options_.sayRefusals || !UserMustMend(result) || result == saidRefusal_) return;
  saidRefusal_ = result;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, FailureLine().c_str());
}

std::string Session::ServerText() const {
  if (options_.server) return options_.server->ToString();
  const fsuipc::AddressChoice choice = fsuipc::ConfiguredServerAddress();
  return choice.address ? choice.address->ToString() : choice.source;
}

std::string Session::FailureLine() const {
  return "cannot reach offset server at " + ServerText() + ": " + fsuipc::ResultText(lastFailure_);
}

// Success records the round trip and time for Health. Failure passes how long ProcessLink blocked
// to Lost, which sets the back-off.
bool Session::Process() {
  fsuipc::Result result = fsuipc::Result::Ok;
  const Clock::time_point start = Clock::now();
  const bool done = fsuipc::ProcessLink(&result);
  const Clock::time_point end = Clock::now();
  if (done) {
    lastRoundTrip_ = end - start;
    lastGoodExchange_ = end;
    exchanged_ = true;
    return true;
  }
  return Lost(end - start, result);
}

bool Session::Lost(Clock::duration blocked, fsuipc::Result result) {
  open_ = false;
  // The back-off counts from the moment of the loss, not the start of the call.
  nextOpenAttempt_ = Clock::now() + ReconnectWait(blocked);
  return Fail(result);
}

bool Session::ReadAt(const ReadList& fields) {
  if (!open_) return false;
  fsuipc::Result result = fsuipc::Result::Ok;
  // A refused queueing records the reason but leaves the link open; only a failed Process closes
  // it.
  if (!QueueReads(fields, &result)) return Fail(result);
  return Process();
}

bool Session::Read(uint32_t offset, uint32_t size, void* destination) {
  fsuipc::Result result = fsuipc::Result::Ok;
  if (!open_) return Fail(fsuipc::Result::NotOpen);
  if (!fsuipc::QueueRead(offset, size, destination, &result)) return Fail(result);
  return Process();
}

bool Session::Write(uint32_t offset, uint32_t size, const void* source) {
  fsuipc::Result result = fsuipc::Result::Ok;
  if (!open_) return Fail(fsuipc::Result::NotOpen);
  if (!fsuipc::QueueWrite(offset, size, source, &result)) return Fail(result);
  return Process();
}

LinkHealth Session::Health(Clock::time_point now) const {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // Before the first good exchange Health gives its default values.
  if (!exchanged_) return {};
  return {duration_cast<milliseconds>(lastRoundTrip_), duration_cast<milliseconds>(now - lastGoodExchange_), true};
}

SideView::SideView(Session& session, common::UnitSide side)
    : session_(session), side_(side), keys_(KeyQueue::DefaultCapacity, OnSide(side, KeyRing)) {}

bool SideView::IsOpen() const { return session_.IsOpen(); }

void SideView::SetSide(common::UnitSide side) {
  if (side == side_) return;
  side_ = side;
  // A fresh queue drops the presses still waiting in the old one.
  keys_ = KeyQueue(KeyQueue::DefaultCapacity, OnSide(side, KeyRing));
}

void SideView::Poll(bool readIdentifier) {
  // Reset on each poll, so Gauge() reports 0 whenever this poll did not read the identifier,
  // including while the link is closed.
  gauge_.gaugeId = 0;
  if (!session_.open_) {
    session_.Reconnect();
    return;
  }
  ReadList list;
  if (readIdentifier) {
    list = StatusReadList(gauge_);
  } else {
    // Status only; the identifier keeps the 0 set above.
    list.items[list.count++] = {GaugeStatus.offset, GaugeStatus.width, &gauge_.status};
  }
  Exchange(list);
}

// Until the gauge opens side R: its block says no unit there. Whatever
// read the identifier (a poll, or a unit's reads of its screen) asks.
void SideView::AskForSideRIfAbsent(const ReadList& reads) {
  // Scans the unshifted list for the identifier read; its destination already holds what the
  // exchange brought back.
  if (!session_.open_ || side_ != common::UnitSide::R) return;
  for (size_t i = 0; i < reads.count; ++i) {
    const FieldRead& read = reads.items[i];
    if (read.offset != GaugeId.offset || read.size != GaugeId.width) continue;
    // A non-zero identifier means side R is open already, so the request byte is written only
    // while it reads 0; a failed write closes the link through Process.
    if (fsuipc::wire::ReadU32(static_cast<const uint8_t*>(read.destination)) != 0) return;
    const uint8_t asked = 1;
    session_.Write(SideRRequest, 1, &asked);
    return;
  }
}

// The key ring's head rides on the reads while our presses are in it, so
// an idle queue costs nothing.
bool SideView::Exchange(const ReadList& reads) {
  if (!session_.open_) return false;
  // Shifted before the read-back is added: the queue already aims at this side's ring, so adding
  // first would shift that read twice.
  ReadList list = OnSide(side_, reads);
  keys_.AddReadBack(list);
  // Nothing to read and no read-back needed: no exchange at all.
  if (list.count > 0) {
    if (!session_.ReadAt(list)) return false;
    // The head is taken only after a good exchange has filled it.
    keys_.TakeReadBack();
    AskForSideRIfAbsent(reads);
  }
  // Runs even without reads, so a press due on an idle queue still goes out.
  SendDueKey();
  // The send may have lost the link, so the result is the link's state, not true.
  return session_.open_;
}

bool SideView::ReadFields(const ReadList& fields) {
  // Unlike Exchange, adds no read-back and sends no key.
  if (!session_.ReadAt(OnSide(side_, fields))) return false;
  AskForSideRIfAbsent(fields);
  return true;
}

bool SideView::Press(const KeyWrite& key) {
  // With keysWaitForLink a press made while closed is queued and goes out after a reopen.
  if (!session_.open_ && !session_.options_.keysWaitForLink) return false;
  if (!keys_.Push(key)) return false;
  SendDueKey();
  return true;
}

void SideView::SendDueKey() {
  if (!session_.open_ || !keys_.HasWriteDue()) return;
  fsuipc::Result result = fsuipc::Result::Ok;
  const Clock::time_point start = Clock::now();
  // A failed send closes the link with the time it blocked, the same back-off as a failed read.
  if (!keys_.Send(&result)) session_.Lost(Clock::now() - start, result);
}

LinkHealth SideView::Health(Clock::time_point now) const { return session_.Health(now); }
std::string SideView::Marker() const { return MarkerText(session_.open_, Health(), keys_.IsFull()); }
std::string SideView::StatusText() const { return LinkStatusText(session_.open_, Health(), keys_.Pending()); }

}  // namespace exchange
