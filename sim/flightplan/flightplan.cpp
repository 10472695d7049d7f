/*
 * Holds the route and a leg table that parallels it, which Changed rebuilds after every edit of
 * the waypoints. Distances and courses are therefore read without recomputation. Every setter and
 * every edit increments revision. The default constructor takes the magnetic variation from the
 * WMM at the year the plan is built.
 */
#include "sim/flightplan/flightplan.h"

#include "sim/geo/magneticmodel.h"

namespace flightplan {

namespace {

FlightPlan::VariationFunction WorldMagneticModel() {
  // The year is captured once, so a plan that lives long keeps using the year it was made in.
  const double year = geo::CurrentDecimalYearForModel();
  return
      [year](geo::LatLon at) { return geo::MagneticModel::Wmm2025().DeclinationDeg(at.latDeg, at.lonDeg, 0.0, year); };
}

}  // namespace

FlightPlan::FlightPlan() : FlightPlan(WorldMagneticModel()) {}

FlightPlan::FlightPlan(VariationFunction variation) : variation_(std::move(variation)) {}

bool FlightPlan::SetActiveIndex(size_t index) {
  if (index >= waypoints_.size()) return false;
  active_ = index;
  ++revision_;
  return true;
}

void FlightPlan::SetCruisingAltitudeM(double metres) {
  cruisingAltitudeM_ = metres;
  ++revision_;
}

void FlightPlan::SetDescription(std::string text) {
  description_ = std::move(text);
  ++revision_;
}

void FlightPlan::SetTitle(std::string text) {
  title_ = std::move(text);
  ++revision_;
}

void FlightPlan::Insert(size_t index, Waypoint waypoint) {
  // An index past the end is clamped, so the insert appends.
  if (index > waypoints_.size()) index = waypoints_.size();
  const bool wasEmpty = waypoints_.empty();
  waypoints_.insert(waypoints_.begin() + static_cast<std::ptrdiff_t>(index), std::move(waypoint));
  // This keeps the same waypoint active. With active 2, an insert at 1 moves it to 3. With an
  // empty plan, active stays 0, which is the new waypoint.
  if (!wasEmpty && index <= active_) ++active_;
  Changed();
}

bool FlightPlan::Erase(size_t index) {
  if (index >= waypoints_.size()) return false;
  waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(index));
  // Erasing the active waypoint leaves active unchanged, so the next waypoint slides into that
  // index and becomes active.
  if (index < active_) --active_;
  // When the last waypoint was active, this clamps active to the new last one. For example, with 3
  // waypoints and active 2, erasing 2 gives active 1.
  if (active_ >= waypoints_.size()) active_ = waypoints_.empty() ? 0 : waypoints_.size() - 1;
  Changed();
  return true;
}

void FlightPlan::Clear() {
  waypoints_.clear();
  active_ = 0;
  cruisingAltitudeM_ = 0.0;
  description_.clear();
  title_.clear();
  Changed();
}

void FlightPlan::Replace(std::vector<Waypoint> waypoints) {
  waypoints_ = std::move(waypoints);
  // With at least two waypoints, the leg into waypoint 1 is flown first; a single waypoint or an
  // empty route gets active 0.
  active_ = waypoints_.size() > 1 ? 1 : 0;
  Changed();
}

void FlightPlan::Changed() {
  // Leg i ends at waypoint i. Leg 0 stays all zeros, which is the origin's entry.
  legs_.assign(waypoints_.size(), Leg{});
  for (size_t i = 1; i < waypoints_.size(); ++i) {
    const geo::LatLon from = waypoints_[i - 1].position, to = waypoints_[i].position;
    Leg& leg = legs_[i];
    leg.distanceM = geo::DistanceMetres(from, to);
    leg.courseTrueDeg = geo::InitialCourseTrueDeg(from, to);
    // The variation where the leg starts, as a pilot reads the course off
    // the chart at the fix.
    const double variation = variation_ ? variation_(from) : 0.0;
    // East variation is subtracted and the result wrapped. A true course of 5° with 15° east gives
    // -10°, which wraps to 350°.
    leg.courseMagneticDeg = geo::NormalizeDegrees360(leg.courseTrueDeg - variation);
    // The cumulative length lets RemainingDistanceM subtract two entries instead of summing legs.
    leg.fromOriginM = legs_[i - 1].fromOriginM + leg.distanceM;
  }
  ++revision_;
}

double FlightPlan::LegDistanceM(size_t i) const { return i < legs_.size() ? legs_[i].distanceM : 0.0; }
double FlightPlan::LegCourseTrueDeg(size_t i) const { return i < legs_.size() ? legs_[i].courseTrueDeg : 0.0; }
double FlightPlan::LegCourseMagneticDeg(size_t i) const { return i < legs_.size() ? legs_[i].courseMagneticDeg : 0.0; }

// With active 2 and i 4, this gives the distance from the position to waypoint 2, plus legs 3 and
// 4.
double FlightPlan::RemainingDistanceM(size_t i, geo::LatLon from) const {
  if (i >= waypoints_.size() || i < active_) return 0.0;
  // Read for every waypoint on each refresh, so the legs are summed once.
  return geo::DistanceMetres(from, waypoints_[active_].position) + legs_[i].fromOriginM - legs_[active_].fromOriginM;
}

double FlightPlan::RemainingTotalDistanceM(geo::LatLon from) const {
  // The last waypoint is the destination, so this is the whole remaining route.
  return waypoints_.empty() ? 0.0 : RemainingDistanceM(waypoints_.size() - 1, from);
}

// The last leg's cumulative length is the whole plan; the result is zero for an empty plan or a
// single waypoint.
double FlightPlan::TotalLengthM() const { return legs_.empty() ? 0.0 : legs_.back().fromOriginM; }

}  // namespace flightplan
