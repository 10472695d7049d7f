// A part of the simulator that lives beside the gauges: the GPS, the offset
// server, aircraft motion. The frame loop calls it on its own thread, so a
// component needs no lock for anything it shares only with the Simulation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Simulation;

class SimComponent {
 public:
  virtual ~SimComponent() = default;

  // Once per frame, before the gauges are called. dtSeconds is the
  // simulation time that passed (0 while paused).
  virtual void OnFrame(Simulation& simulation, double dtSeconds) {}

  // A console line split into words. Return true when the command is this
  // component's; reply then holds its one-line answer.
  virtual bool OnCommand(Simulation& simulation, const std::vector<std::string>& words, std::string& reply) {
    return false;
  }

  // Adds this component's part of the `status` line (no line breaks).
  virtual void AppendStatus(const Simulation& simulation, std::string& text) const {}

  // Adds this component's commands to the `help` line, each as " | NAME ARGS".
  virtual void AppendHelp(std::string& text) const {}

  // A key event a gauge triggered. Return true when this component acted on it.
  virtual bool OnEvent(Simulation& simulation, int32_t eventId, uint32_t parameter) { return false; }

  // Calculator code a gauge asked to run. Return true with the text result
  // when this component answers it.
  virtual bool OnCalculatorCode(Simulation& simulation, std::string_view code, std::string& text) { return false; }
};

}  // namespace sim
