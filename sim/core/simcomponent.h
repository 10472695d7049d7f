// A part of the simulator that lives beside the gauges: the GPS, the offset
// server, aircraft motion. The frame loop calls it on its own thread, so a
// component needs no lock for anything it shares only with the Simulation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/core/commandtable.h"

namespace sim {

class Simulation;

class SimComponent {
 public:
  virtual ~SimComponent() = default;

  // Once per frame, before the gauges are called. dtSeconds is the
  // simulation time that passed (0 while paused).
  virtual void OnFrame(Simulation& simulation, double dtSeconds) {}

  // Adds this component's part of the `status` line (no line breaks).
  virtual void AppendStatus(const Simulation& simulation, std::string& text) const {}

  // This component's console commands, in the order `help` lists them.
  // Simulation::AddComponent puts them in its command table; the handlers
  // may keep a pointer to the component, which lives as long as the table.
  virtual std::vector<ConsoleCommand> ConsoleCommands() { return {}; }

  // A key event a gauge triggered. Return true when this component acted on it.
  virtual bool OnEvent(Simulation& simulation, int32_t eventId, uint32_t parameter) { return false; }

  // Calculator code a gauge asked to run. Return true with the text result
  // when this component answers it.
  virtual bool OnCalculatorCode(Simulation& simulation, std::string_view code, std::string& text) { return false; }
};

}  // namespace sim
