// The GPS inside kestrane-sim: answers facility requests frame by frame and
// owns the console commands of the flight plan:
//   flightplan             the plan on one line
//   flightplan FILE        load a .pln (a bare name is looked for in <root>/Flights)
//   flightplan save FILE   write the plan as the FMC's export does
//   flightplan clear       empty the plan
//   gps                    pending and answered facility requests (any arguments ignored)
#pragma once

#include <memory>

#include "sim/core/simcomponent.h"
#include "sim/gps/gpsservice.h"
#include "sim/navigation/navigation.h"

namespace gps {

class GpsComponent : public sim::SimComponent {
 public:
  GpsComponent(sim::Simulation& simulation, std::shared_ptr<navigation::Navigation> navigation, uint32_t delayFrames);

  GpsService& service() { return service_; }

  void OnFrame(sim::Simulation& simulation, double dtSeconds) override;
  std::vector<sim::ConsoleCommand> ConsoleCommands() override;
  void AppendStatus(const sim::Simulation& simulation, std::string& text) const override;

 private:
  std::string PlanLine(const sim::Simulation& simulation) const;
  std::string FlightPlanCommand(const sim::ConsoleCommand& command, const sim::CommandCall& call);

  std::shared_ptr<navigation::Navigation> navigation_;
  GpsService service_;
  uint32_t delayFrames_;
};

}  // namespace gps
