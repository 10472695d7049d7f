#include "display/shell/exchangelink.h"

#include <algorithm>

#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"

namespace display {

namespace {
constexpr std::chrono::milliseconds LongestReconnectWait{4000};
}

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

DisplayState DecideState(bool linkOpen, uint32_t gaugeId, uint8_t gaugeStatus, uint32_t ownGaugeId,
                         uint32_t otherGaugeId) {
  if (!linkOpen) return DisplayState::NoConnection;
  if (gaugeId == ownGaugeId) {
    return gaugeStatus == 1 ? DisplayState::Operational : DisplayState::Connected;
  }
  if (gaugeId == otherGaugeId) return DisplayState::WrongGauge;
  return DisplayState::GaugeNotLoaded;
}

std::chrono::milliseconds ReconnectWait(std::chrono::steady_clock::duration blocked) {
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(blocked * 4);
  return std::min(wait, LongestReconnectWait);
}

ExchangeLink::~ExchangeLink() {
  if (open) fsuipc::CloseLink();
}

bool ExchangeLink::Process() {
  fsuipc::Result result;
  Clock::time_point start = Clock::now();
  if (fsuipc::ProcessLink(&result)) return true;
  open = false;
  nextOpenAttempt = Clock::now() + ReconnectWait(Clock::now() - start);
  return false;
}

void ExchangeLink::Reopen() {
  Clock::time_point start = Clock::now();
  if (start < nextOpenAttempt) return;
  fsuipc::CloseLink();
  fsuipc::Result result;
  if (fsuipc::OpenLink(0, &result)) {
    open = true;
    return;
  }
  Clock::time_point end = Clock::now();
  nextOpenAttempt = end + ReconnectWait(end - start);
}

void ExchangeLink::Poll(uint32_t* gaugeId) {
  if (!open) {
    Reopen();
    return;
  }
  fsuipc::Result result;
  uint8_t idBytes[4] = {};
  if (gaugeId != nullptr) {
    fsuipc::QueueRead(exchange::GaugeId.offset, exchange::GaugeId.width, idBytes, &result);
  }
  fsuipc::QueueRead(exchange::GaugeStatus.offset, exchange::GaugeStatus.width, &statusByte,
                    &result);
  if (Process() && gaugeId != nullptr) {
    *gaugeId = uint32_t(idBytes[0]) | uint32_t(idBytes[1]) << 8 | uint32_t(idBytes[2]) << 16 |
               uint32_t(idBytes[3]) << 24;
  }
}

bool ExchangeLink::ReadFields(std::span<const FieldRead> fields) {
  fsuipc::Result result;
  for (const FieldRead& field : fields) {
    fsuipc::QueueRead(field.offset, field.width, field.destination, &result);
  }
  return Process();
}

void ExchangeLink::SetKeyFlag(uint16_t offset) {
  if (!open) return;
  const uint8_t pressed = 1;
  fsuipc::Result result;
  fsuipc::QueueWrite(offset, 1, &pressed, &result);
  fsuipc::ProcessLink(&result);
}

void ExchangeLink::SendChar(uint16_t offset, char character) {
  // A closed link cannot take the write; the flag simply stays clear.
  if (!open) return;
  fsuipc::Result result;
  fsuipc::QueueWrite(offset, 1, &character, &result);
  Process();
}

}  // namespace display
