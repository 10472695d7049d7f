// Flying the aircraft along the flight plan: `fly on` takes off and
// follows the active leg at the set speed, climbing to the cruising
// altitude and descending on a 3° path to the destination; each waypoint
// reached makes the next one active; the last one lands the aircraft.
// Without a plan the aircraft holds its heading.
#pragma once

#include <string>

#include "sim/core/aircraftstate.h"
#include "sim/flightplan/flightplan.h"

namespace aircraft {

class AircraftMotion {
 public:
  static constexpr double DefaultSpeedKt = 250.0;
  static constexpr double ClimbFtPerMin = 2000.0;
  static constexpr double DescentFtPerNm = 318.0;  // a 3° path
  static constexpr double FuelBurnLbPerHour = 5500.0;
  static constexpr double DefaultCruiseFt = 10000.0;

  bool flying() const { return flying_; }
  double speedKt() const { return speedKt_; }
  // False for a speed outside 0..1000 kt.
  bool SetSpeedKt(double knots);

  // Starts (taking off when on the ground) or stops flying.
  void Start(sim::AircraftState& aircraft);
  void Stop(sim::AircraftState& aircraft);

  // Moves the aircraft by dtSeconds of simulation time.
  void Step(double dtSeconds, flightplan::FlightPlan& plan, sim::AircraftState& aircraft);

  // What happened last that a pilot would want to know ("arrived at KPDX").
  const std::string& lastEvent() const { return lastEvent_; }

 private:
  void Arrive(const flightplan::FlightPlan& plan, sim::AircraftState& aircraft);
  void UpdateAltitude(double dtSeconds, const flightplan::FlightPlan& plan, sim::AircraftState& aircraft);

  bool flying_ = false;
  double speedKt_ = DefaultSpeedKt;
  std::string lastEvent_;
};

}  // namespace aircraft
