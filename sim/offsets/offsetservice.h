// The offset service as a simulator component: the space, the in-process
// entry for the gauge module and the TCP listener, started together and
// stopped when the simulator ends.
#pragma once

#include <memory>
#include <string>

#include "sim/core/simcomponent.h"
#include "sim/offsets/offsetserver.h"
#include "sim/offsets/offsetspace.h"

namespace offsets {

class OffsetService : public sim::SimComponent {
 public:
  explicit OffsetService(ServerOptions options);
  ~OffsetService() override;

  // Binds the listener and opens the in-process entry; false with the reason.
  bool Start(std::string* error);

  // `offsets`: one status line.
  std::vector<sim::ConsoleCommand> ConsoleCommands() override;
  void AppendStatus(const sim::Simulation& simulation, std::string& text) const override;
  // Publishes the pause indicator for clients.
  void OnFrame(sim::Simulation& simulation, double dtSeconds) override;

  OffsetSpace& Space() { return *space_; }
  const OffsetServer& Server() const { return *server_; }

 private:
  std::unique_ptr<OffsetSpace> space_;
  std::unique_ptr<OffsetServer> server_;
  int publishedPaused_ = -1;
};

}  // namespace offsets
