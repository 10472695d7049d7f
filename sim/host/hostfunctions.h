// The host function table the simulator fills into every module's
// ImportTable. The table is process-wide (a module keeps the pointer), so it
// serves whichever Simulation is current: one process-wide pointer, set by
// the frame loop, or by a test that drives gauges in-process. With no
// current simulation every call answers zero, empty or "no".
#pragma once

#include "platform/gauges/gauges.h"

namespace sim {

class Simulation;

const HostFunctions* HostTable();

void SetCurrentSimulation(Simulation* simulation);
Simulation* CurrentSimulation();

// Sets the current simulation for a scope and restores the previous one.
class ScopedCurrentSimulation {
 public:
  explicit ScopedCurrentSimulation(Simulation& simulation);
  ~ScopedCurrentSimulation();
  ScopedCurrentSimulation(const ScopedCurrentSimulation&) = delete;
  ScopedCurrentSimulation& operator=(const ScopedCurrentSimulation&) = delete;

 private:
  Simulation* previous_;
};

}  // namespace sim
