// The GPS service "fs9gps" as a gauge reaches it: property ids by name,
// numbers and texts read and written by id. Behind it: the navigation
// database (ICAO search, facility requests answered a few frames later)
// and the flight plan (read per waypoint, edited by writes).
//
// Numbers follow the GPS's units: metres for distances and heights, Hz for
// frequencies, degrees for positions and courses. A write to an unknown or
// read-only property, or a read of a property with no value now, answers
// "no" and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"
#include "sim/flightplan/flightplan.h"
#include "sim/gps/gpsproperties.h"
#include "sim/navdata/navdatabase.h"

namespace gps {

class GpsService;

// What a gauge holds: the operation table first, then the way back to the
// service (the table pointer is the first member, so the two convert).
struct GpsPropertyShim {
  GpsPropertyService base;
  GpsService* owner;
};
struct GpsObjectShim {
  GpsObject base;
  GpsService* owner;
};
struct GpsValuesShim {
  GpsValues base;
  GpsService* owner;
};
extern const GpsPropertyServiceOps PropertyServiceOps;
extern const GpsObjectOps ObjectOps;
extern const GpsValuesOps ValuesOps;

class GpsService {
 public:
  using PositionSource = std::function<geo::LatLon()>;

  // Facility requests are answered after delayFrames calls of OnFrame (0:
  // at once). The database and plan must outlive the service.
  GpsService(const navdata::NavDatabase& database, flightplan::FlightPlan& plan, PositionSource aircraftPosition,
             uint32_t delayFrames);
  GpsService(const GpsService&) = delete;
  GpsService& operator=(const GpsService&) = delete;

  // The C interfaces handed to gauges; they live as long as the service.
  GpsPropertyService* PropertyService() { return &propertyShim_.base; }
  GpsObject* Object() { return &objectShim_.base; }
  GpsValues* Values() { return &valuesShim_.base; }

  // Once per frame: counts down the pending facility requests.
  void OnFrame();

  bool GetNumber(int32_t id, double& value);
  // The text stays valid until the next call.
  bool GetText(int32_t id, const char*& text);
  bool SetNumber(int32_t id, double value);
  bool SetText(int32_t id, const char* text);

  // For the console: what is pending and what was answered.
  std::string Describe() const;

 private:
  enum class Slot { Airport, Vor, Ndb, Facility, Count };
  struct Request {
    std::string key;
    std::optional<navdata::FacilityRef> found;  // from the database, shown once answered
    uint32_t framesLeft = 0;
    bool answered = false;
  };
  struct AirportFrequencyEntry {
    int type = 1;
    std::string name;
    uint32_t frequencyHz = 0;
  };

  void StartRequest(Slot slot, const char* key);
  void Answer(Slot slot);
  const navdata::Airport* AnsweredAirport() const;
  const navdata::Navaid* AnsweredNavaid(Slot slot) const;
  bool Text(const std::string& value, const char*& text);
  void Search();
  void AddWaypoint(double index);
  void DirectToDestination();
  std::optional<flightplan::Waypoint> WaypointFromKey(const std::string& key) const;
  const flightplan::Waypoint* SelectedWaypoint() const;

  const navdata::NavDatabase& database_;
  flightplan::FlightPlan& plan_;
  PositionSource aircraftPosition_;
  uint32_t delayFrames_;

  Request requests_[int(Slot::Count)];
  std::vector<AirportFrequencyEntry> airportFrequencies_;
  int64_t currentRunway_ = 0;
  int64_t currentFrequency_ = 0;

  uint8_t searchKinds_ = navdata::AllFacilityKinds;
  std::string searchEntry_;
  std::vector<navdata::FacilityRef> searchMatches_;
  int64_t searchSelected_ = 0;

  int64_t waypointIndex_ = 0;
  bool locked_ = false;
  bool newWaypointByKey_ = true;
  std::string newWaypointKey_;
  std::string newWaypointIdent_;
  double newWaypointLatDeg_ = 0.0;
  double newWaypointLonDeg_ = 0.0;

  std::string textBuffer_;

  GpsPropertyShim propertyShim_;
  GpsObjectShim objectShim_;
  GpsValuesShim valuesShim_;
};

}  // namespace gps
