// The aircraft inside kestrane-sim: flies the flight plan, keeps the
// magnetic variation at its position (WMM-2025), retunes its radios on the
// gauges' key events and reports the idents of stations in range.
// Console:
//   fly on|off          take off and follow the plan / stop
//   speed KT            ground speed while flying
//   time-scale X        simulation seconds per real second
//   radio               show the radios
//   radio nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ
#pragma once

#include <memory>

#include "sim/aircraft/aircraftmotion.h"
#include "sim/core/simcomponent.h"
#include "sim/navigation/navigation.h"

namespace aircraft {

class AircraftComponent : public sim::SimComponent {
 public:
  explicit AircraftComponent(std::shared_ptr<navigation::Navigation> navigation);

  AircraftMotion& motion() { return motion_; }

  void OnFrame(sim::Simulation& simulation, double dtSeconds) override;
  std::vector<sim::ConsoleCommand> ConsoleCommands() override;
  void AppendStatus(const sim::Simulation& simulation, std::string& text) const override;
  bool OnEvent(sim::Simulation& simulation, int32_t eventId, uint32_t parameter) override;

  // Variation and idents brought up to date with the aircraft now.
  void Refresh(sim::AircraftState& aircraft);

 private:
  std::string RadioLine(const sim::AircraftState& aircraft) const;
  std::string Fly(const sim::ConsoleCommand& command, const sim::CommandCall& call);
  std::string Speed(const sim::ConsoleCommand& command, const sim::CommandCall& call);
  std::string Radio(const sim::ConsoleCommand& command, const sim::CommandCall& call);

  std::shared_ptr<navigation::Navigation> navigation_;
  AircraftMotion motion_;
  double variationYear_;
  double variationLatDeg_ = 1000.0, variationLonDeg_ = 1000.0;  // where it was last worked out
};

}  // namespace aircraft
