#include "sim/app/components.h"

#include "sim/core/simulation.h"
#include "sim/offsets/offsetservice.h"

namespace sim {

bool CreateComponents(Simulation& simulation, const Options& options,
                      const std::function<void(const std::string&)>& report) {
  // Each component is added here with a line or two, e.g.
  //   simulation.AddComponent(std::make_unique<gps::GpsComponent>(options));
  if (options.offsetServer) {
    offsets::ServerOptions serverOptions;
    serverOptions.listenAddress = options.listenAddress;
    serverOptions.port = options.port;
    serverOptions.log = report;
    auto service = std::make_unique<offsets::OffsetService>(serverOptions);
    std::string error;
    if (!service->Start(&error)) {
      report(error);
      return false;
    }
    simulation.AddComponent(std::move(service));
  }
  return true;
}

}  // namespace sim
