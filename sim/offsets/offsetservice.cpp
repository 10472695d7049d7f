/*
 * Owns an offset space and the TCP listener that serves it, and publishes it to the in-process
 * entry while the service runs. Start binds the listener first and only then opens the in-process
 * entry. Destruction undoes these steps in reverse order. Each frame writes the simulator's pause
 * state into the space, but only when it changes. The console command and the status line both
 * read live counts from the server and the space.
 */
#include "sim/offsets/offsetservice.h"

#include "platform/exchange/simulatorstate.h"
#include "sim/core/simulation.h"
#include "sim/offsets/hostentry.h"

namespace offsets {

// space_ is declared before server_, so it is built first and the server's reference to it is
// valid from the start.
OffsetService::OffsetService(ServerOptions options)
    : space_(std::make_unique<OffsetSpace>()), server_(std::make_unique<OffsetServer>(*space_, std::move(options))) {}

OffsetService::~OffsetService() {
  // The entry first, so no gauge call reaches a space about to go.
  ServeInProcess(nullptr);
  server_->Stop();
}

bool OffsetService::Start(std::string* error) {
  if (!server_->Start(error)) return false;
  // This runs only after a successful bind, so a failed Start leaves no in-process entry open.
  ServeInProcess(space_.get());
  return true;
}

std::vector<sim::ConsoleCommand> OffsetService::ConsoleCommands() {
  return {{"offsets", "offsets", "", sim::NoArguments, sim::WrongCount::PlainUsage,
           [this](const sim::ConsoleCommand&, const sim::CommandCall&) {
             return "offsets: listening on " + server_->Address() + ", " + std::to_string(server_->ConnectionCount()) +
                    " client(s), " + std::to_string(space_->ExchangeCount()) + " exchanges, " +
                    std::to_string(server_->RejectedCount()) + " rejected";
           }}};
}

void OffsetService::OnFrame(sim::Simulation& simulation, double) {
  const int paused = simulation.Paused() ? 1 : 0;
  // publishedPaused_ starts at -1, so the first frame always writes: an unpaused simulator gives
  // 0, which differs from -1.
  if (paused == publishedPaused_) return;
  // The indicator is stored as a 16-bit value in host byte order.
  const uint16_t indicator = static_cast<uint16_t>(paused);
  space_->Write(exchange::PauseIndicatorOffset,
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&indicator), sizeof indicator));
  publishedPaused_ = paused;
}

void OffsetService::AppendStatus(const sim::Simulation&, std::string& text) const {
  text += "; offsets " + server_->Address() + " (" + std::to_string(server_->ConnectionCount()) + " clients)";
}

}  // namespace offsets
