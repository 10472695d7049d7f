// The simulator's heartbeat: each frame runs the queued console commands,
// moves the time on, lets the components work and calls every gauge.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sim {

class Simulation;
class GaugeHost;
class Console;
class CommandQueue;

class FrameLoop {
 public:
  FrameLoop(Simulation& simulation, GaugeHost& gauges, Console& console, CommandQueue& commands,
            std::function<void(const std::string&)> answer);

  // One frame of frameSeconds of simulation time.
  void Step(double frameSeconds);
  // Frames at rateHz, paced by the clock, until the console quits, stop is
  // set, or frames have run. The aircraft stays loaded.
  void Run(double rateHz, std::optional<uint64_t> frames, const std::atomic<bool>& stop);

 private:
  Simulation& simulation_;
  GaugeHost& gauges_;
  Console& console_;
  CommandQueue& commands_;
  std::function<void(const std::string&)> answer_;
};

}  // namespace sim
