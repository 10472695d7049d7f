#include "display/shell/exchangelink.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/serveraddress.h"

namespace display {

namespace {
constexpr std::chrono::milliseconds LongestReconnectWait{4000};
// Shorter than this, a failed call did not hold up the window.
constexpr std::chrono::milliseconds NoticeableBlock{50};
}  // namespace

const char* StatusWord(DisplayState state) {
  switch (state) {
    case DisplayState::NoConnection: return "No FSUIPC Connection";
    case DisplayState::GaugeNotLoaded: return "Gauge not loaded";
    case DisplayState::WrongGauge: return "Wrong Gauge Loaded";
    case DisplayState::Connected: return "Connected";
    case DisplayState::Operational: return "Operational";
  }
  return "";
}

DisplayState DecideState(bool linkOpen, const exchange::GaugeStatusCopy& gauge, exchange::Layout ownLayout) {
  if (!linkOpen) return DisplayState::NoConnection;
  switch (exchange::StateOf(gauge, ownLayout)) {
    case exchange::GaugeState::NoGauge: return DisplayState::GaugeNotLoaded;
    case exchange::GaugeState::WrongLayout: return DisplayState::WrongGauge;
    case exchange::GaugeState::NotOperational: return DisplayState::Connected;
    case exchange::GaugeState::Operational: return DisplayState::Operational;
  }
  return DisplayState::GaugeNotLoaded;
}

std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked) {
  if (blocked < NoticeableBlock) return std::chrono::milliseconds(0);
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(blocked * 4);
  return std::min(wait, LongestReconnectWait);
}

std::string MarkerText(bool linkOpen, const LinkHealth& health, bool keysFull) {
  if (keysFull) return "KEYS FULL";
  if (!linkOpen || !health.everExchanged) return "";
  if (health.age > StaleAge) return "LINK STALE " + std::to_string(health.age.count() / 1000) + " S";
  if (health.roundTrip > SlowRoundTrip) return "LINK SLOW " + std::to_string(health.roundTrip.count()) + " MS";
  return "";
}

std::string LinkStatusText(bool linkOpen, const LinkHealth& health, size_t keysPending) {
  if (!linkOpen) return "not connected";
  if (!health.everExchanged) return "connected, no exchange yet";
  return "round trip " + std::to_string(health.roundTrip.count()) + " ms, last exchange " +
         std::to_string(health.age.count()) + " ms ago, " + std::to_string(keysPending) + " key(s) waiting";
}

ExchangeLink::~ExchangeLink() {
  if (open_) fsuipc::CloseLink();
}

bool ExchangeLink::Process() {
  fsuipc::Result result;
  const Clock::time_point start = Clock::now();
  const bool done = fsuipc::ProcessLink(&result);
  const Clock::time_point end = Clock::now();
  if (done) {
    lastRoundTrip_ = end - start;
    lastGoodExchange_ = end;
    exchanged_ = true;
    return true;
  }
  open_ = false;
  nextOpenAttempt_ = end + ReconnectWait(end - start);
  return false;
}

// Only what the user must mend (a key, a key file, the address), and only
// once while it lasts: the face says no more than "No FSUIPC Connection",
// and a simulator that is merely away is no news. True for such a refusal.
bool ExchangeLink::SayRefusal(fsuipc::Result result) {
  const bool userMustMend = result == fsuipc::Result::KeyRequired || result == fsuipc::Result::KeyRejected ||
                            result == fsuipc::Result::BadKeyFile || result == fsuipc::Result::BadAddress ||
                            result == fsuipc::Result::ServerUnlocked;
  if (!userMustMend) return false;
  if (result == saidRefusal_) return true;
  saidRefusal_ = result;
  const fsuipc::AddressChoice choice = fsuipc::ConfiguredServerAddress();
  const std::string server = choice.address ? choice.address->ToString() : choice.source;
  std::fprintf(stderr, "%s: cannot reach offset server at %s: %s\n", qPrintable(QCoreApplication::applicationName()),
               server.c_str(), fsuipc::ResultText(result));
  return true;
}

void ExchangeLink::Reopen() {
  const Clock::time_point start = Clock::now();
  if (start < nextOpenAttempt_) return;
  fsuipc::CloseLink();
  fsuipc::Result result;
  if (fsuipc::OpenLink(0, &result)) {
    open_ = true;
    saidRefusal_ = fsuipc::Result::Ok;
    return;
  }
  const Clock::time_point end = Clock::now();
  // Refused for a key or an address: asking again at every poll would only
  // fill the simulator's log until the user mends it.
  nextOpenAttempt_ = end + (SayRefusal(result) ? LongestReconnectWait : ReconnectWait(end - start));
}

void ExchangeLink::Poll(bool readIdentifier) {
  gauge_.gaugeId = 0;
  if (!open_) {
    Reopen();
    return;
  }
  exchange::ReadList list;
  if (readIdentifier) {
    list = exchange::StatusReadList(gauge_);
  } else {
    list.items[list.count++] = {exchange::GaugeStatus.offset, exchange::GaugeStatus.width, &gauge_.status};
  }
  // The key ring's head rides on the poll while our presses are in it, so
  // an idle queue costs nothing.
  keys_.AddReadBack(list);
  if (!ReadFields(list)) return;
  keys_.TakeReadBack();
  WriteDueKey();
}

bool ExchangeLink::ReadFields(const exchange::ReadList& fields) {
  fsuipc::Result result;
  exchange::QueueReads(fields, &result);
  return Process();
}

bool ExchangeLink::SetKeyFlag(uint16_t offset) { return Press({offset, 1, false}); }

bool ExchangeLink::SendChar(uint16_t offset, char character) { return Press({offset, uint8_t(character), true}); }

// A press made while the link is closed goes nowhere, as it always has: the
// title says there is no connection.
bool ExchangeLink::Press(const exchange::KeyWrite& key) {
  if (!open_ || !keys_.Push(key)) return false;
  WriteDueKey();
  return true;
}

void ExchangeLink::WriteDueKey() {
  if (!open_ || !keys_.HasWriteDue()) return;
  fsuipc::Result result;
  const Clock::time_point start = Clock::now();
  if (keys_.Send(&result)) return;
  const Clock::time_point end = Clock::now();
  open_ = false;
  nextOpenAttempt_ = end + ReconnectWait(end - start);
}

LinkHealth ExchangeLink::Health(Clock::time_point now) const {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  if (!exchanged_) return {};
  return {duration_cast<milliseconds>(lastRoundTrip_), duration_cast<milliseconds>(now - lastGoodExchange_), true};
}

}  // namespace display
