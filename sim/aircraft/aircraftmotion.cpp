/*
 * Moves the aircraft state along a flight plan between Start and Stop. Each Step burns fuel and
 * travels speed times time along the active leg, making the next waypoint active as each one is
 * reached. It then sets the altitude from a climb rate and a descent path to the last waypoint.
 * Reaching the last waypoint ends the flight through Arrive, and lastEvent_ keeps the latest
 * take-off, waypoint or arrival message.
 */
#include "sim/aircraft/aircraftmotion.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"

namespace aircraft {

// NaN and infinities fail isfinite; 0 passes, so a speed of 0 kt is accepted.
bool AircraftMotion::SetSpeedKt(double knots) {
  if (!std::isfinite(knots) || knots < 0 || knots > 1000) return false;
  speedKt_ = knots;
  return true;
}

void AircraftMotion::Start(sim::AircraftState& aircraft) {
  flying_ = true;
  // "took off" is recorded only when starting from the ground.
  if (aircraft.onGround) lastEvent_ = "took off";
  aircraft.onGround = false;
  aircraft.groundSpeedKt = speedKt_;
}

void AircraftMotion::Stop(sim::AircraftState& aircraft) {
  flying_ = false;
  aircraft.groundSpeedKt = 0.0;
}

// Needs a non-empty plan, and Step calls it only after reaching a waypoint. A final airport puts
// the aircraft on the ground at its elevation; any other final waypoint leaves it in the air where
// it is, with zero ground speed.
void AircraftMotion::Arrive(const flightplan::FlightPlan& plan, sim::AircraftState& aircraft) {
  const flightplan::Waypoint& last = plan.waypoints().back();
  flying_ = false;
  aircraft.groundSpeedKt = 0.0;
  if (last.type == flightplan::WaypointType::Airport) {
    aircraft.onGround = true;
    aircraft.altitudeFt = common::MetresToFeet(last.altitudeM);
    lastEvent_ = "landed at " + last.ident;
  } else {
    lastEvent_ = "reached " + last.ident + ", the end of the plan";
  }
}

// The target is the lower of the cruise altitude and a 318 ft/nm path above the destination: 20 nm
// out from a destination at 0 ft, the path gives 6360 ft. Below the target the aircraft climbs
// 2000 ft/min, 33.3 ft in a one-second step; at or above it, the altitude is set to the target at
// once.
void AircraftMotion::UpdateAltitude(double dtSeconds, const flightplan::FlightPlan& plan,
                                    sim::AircraftState& aircraft) {
  const double cruiseFt =
      plan.cruisingAltitudeM() > 0 ? common::MetresToFeet(plan.cruisingAltitudeM()) : DefaultCruiseFt;
  double target = cruiseFt;
  if (!plan.empty()) {
    const geo::LatLon at{aircraft.latitudeDeg, aircraft.longitudeDeg};
    const double toGoNm = common::MetresToNm(plan.RemainingTotalDistanceM(at));
    const double destinationFt = common::MetresToFeet(plan.waypoints().back().altitudeM);
    target = std::min(target, destinationFt + toGoNm * DescentFtPerNm);
  }
  const double climbStep = ClimbFtPerMin * dtSeconds / 60.0;
  if (aircraft.altitudeFt < target) {
    aircraft.altitudeFt = std::min(target, aircraft.altitudeFt + climbStep);
  } else {
    aircraft.altitudeFt = target;  // the path only ever lowers the target
  }
}

// The negated test also stops a NaN step. Fuel burns at 5500 lb/h, about 1.53 lb per second, and
// is clamped so it never goes below zero; at 250 kt a one-second step moves about 0.069 nm.
void AircraftMotion::Step(double dtSeconds, flightplan::FlightPlan& plan, sim::AircraftState& aircraft) {
  if (!flying_ || !(dtSeconds > 0)) return;
  aircraft.groundSpeedKt = speedKt_;
  const double burnt = std::min(aircraft.fuelWeightLb, FuelBurnLbPerHour * dtSeconds / 3600.0);
  aircraft.fuelWeightLb -= burnt;
  aircraft.totalWeightLb -= burnt;

  double moveNm = speedKt_ * dtSeconds / 3600.0;
  geo::LatLon at{aircraft.latitudeDeg, aircraft.longitudeDeg};
  // Fly to the active waypoint; whatever distance is left over after
  // reaching it carries on towards the next, so no waypoint is skipped
  // however fast time runs.
  while (moveNm > 0 && !plan.empty()) {
    const flightplan::Waypoint& target = plan.waypoints()[plan.activeIndex()];
    const double toTargetNm = geo::DistanceNm(at, target.position);
    if (toTargetNm > moveNm) {
      aircraft.headingDeg = geo::InitialCourseTrueDeg(at, target.position);
      at = geo::Destination(at, aircraft.headingDeg, moveNm);
      moveNm = 0;
      break;
    }
    // A zero distance gives no course, so the heading is kept.
    if (toTargetNm > 0) aircraft.headingDeg = geo::InitialCourseTrueDeg(at, target.position);
    at = target.position;
    moveNm -= toTargetNm;
    // Reaching the last waypoint places the aircraft on it and ends the step without an altitude
    // update.
    if (plan.activeIndex() + 1 >= plan.size()) {
      aircraft.latitudeDeg = at.latDeg;
      aircraft.longitudeDeg = at.lonDeg;
      Arrive(plan, aircraft);
      return;
    }
    plan.SetActiveIndex(plan.activeIndex() + 1);
    lastEvent_ = "passed " + target.ident + ", now to " + plan.waypoints()[plan.activeIndex()].ident;
  }
  if (moveNm > 0) at = geo::Destination(at, aircraft.headingDeg, moveNm);  // no plan: hold the heading
  aircraft.latitudeDeg = at.latDeg;
  aircraft.longitudeDeg = at.lonDeg;
  // The descent path uses the distance remaining from the new position.
  UpdateAltitude(dtSeconds, plan, aircraft);
}

}  // namespace aircraft
