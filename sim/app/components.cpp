#include "sim/app/components.h"

#include "sim/core/simulation.h"

namespace sim {

bool CreateComponents(Simulation& simulation, const Options& options,
                      const std::function<void(const std::string&)>& report) {
  // Each component is added here with a line or two, e.g.
  //   simulation.AddComponent(std::make_unique<gps::GpsComponent>(options));
  return true;
}

}  // namespace sim
