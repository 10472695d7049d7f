// The GPS flight plan: the route the FMC reads and edits through the GPS
// service, the aircraft flies, and .pln files load into.
//
// Index 0 is the origin, the last waypoint the destination. The active
// waypoint is the one being flown to; the legs into each waypoint carry
// their airway, great-circle length and magnetic course.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/geo/greatcircle.h"

namespace flightplan {

// The GPS's waypoint type numbers.
enum class WaypointType : int { Airport = 1, Intersection = 2, Vor = 3, Ndb = 4, User = 5 };

struct Waypoint {
  std::string ident;
  std::string icaoKey;  // empty for user waypoints
  WaypointType type = WaypointType::User;
  geo::LatLon position;
  double altitudeM = 0.0;
  std::string airway;  // of the leg that ends here
};

class FlightPlan {
 public:
  // Magnetic variation (east positive) at a position; the WMM by default.
  using VariationFunction = std::function<double(geo::LatLon)>;

  FlightPlan();
  explicit FlightPlan(VariationFunction variation);

  const std::vector<Waypoint>& waypoints() const { return waypoints_; }
  size_t size() const { return waypoints_.size(); }
  bool empty() const { return waypoints_.empty(); }

  // 0 for an empty plan.
  size_t activeIndex() const { return active_; }
  // False (and nothing changes) for an index outside the plan.
  bool SetActiveIndex(size_t index);

  double cruisingAltitudeM() const { return cruisingAltitudeM_; }
  void SetCruisingAltitudeM(double metres);
  const std::string& description() const { return description_; }
  void SetDescription(std::string text);
  const std::string& title() const { return title_; }
  void SetTitle(std::string text);

  // Inserts before the waypoint at index (an index past the end appends).
  // The active waypoint stays the same waypoint.
  void Insert(size_t index, Waypoint waypoint);
  // False for an index outside the plan. Removing the active waypoint makes
  // the next one active.
  bool Erase(size_t index);
  void Clear();
  // A whole new route; the first leg (to waypoint 1) becomes active.
  void Replace(std::vector<Waypoint> waypoints);

  // The leg that ends at waypoint i (zero for the origin).
  double LegDistanceM(size_t i) const;
  double LegCourseTrueDeg(size_t i) const;
  double LegCourseMagneticDeg(size_t i) const;

  // Distance along the plan from a position, through the active waypoint,
  // to waypoint i; zero for waypoints already passed.
  double RemainingDistanceM(size_t i, geo::LatLon from) const;
  double RemainingTotalDistanceM(geo::LatLon from) const;
  double TotalLengthM() const;

  // Increases with every change, so readers can tell the plan moved.
  uint64_t revision() const { return revision_; }

 private:
  struct Leg {
    double distanceM = 0.0;
    double courseTrueDeg = 0.0;
    double courseMagneticDeg = 0.0;
    double fromOriginM = 0.0;  // along the plan to the leg's end
  };
  void Changed();

  VariationFunction variation_;
  std::vector<Waypoint> waypoints_;
  std::vector<Leg> legs_;  // legs_[i] ends at waypoint i
  size_t active_ = 0;
  double cruisingAltitudeM_ = 0.0;
  std::string description_;
  std::string title_;
  uint64_t revision_ = 0;
};

}  // namespace flightplan
