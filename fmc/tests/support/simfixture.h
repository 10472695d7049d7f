// An FMC page set wired to the simulator's own GPS service, with a small
// navigation database from testdata/boeingnav and flight plans built from
// idents. Keys and ticks go in; the page set's fixture reads the screen.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fmc/core/fmc.h"
#include "sim/core/simulation.h"
#include "sim/flightplan/flightplan.h"
#include "sim/gps/gpsservice.h"
#include "sim/host/hostfunctions.h"
#include "sim/navdata/navdatabase.h"

namespace fmc::testing {

class SimFixture : public ::testing::Test {
 protected:
  static constexpr double MagneticVariationDeg = 15.0;

  SimFixture();
  ~SimFixture() override;

  // The unit under test; the page set's fixture owns it.
  virtual FMC& Unit() = 0;

  // The plan through these idents (airports, VORs, NDBs, fixes), the first
  // leg active, as the simulator loads a flight plan file.
  void LoadPlan(std::initializer_list<const char*> idents);
  void LoadPlan(const std::vector<std::string>& idents);
  // A plan of `count` waypoints: the two airports and user waypoints between.
  void LoadGeneratedPlan(uint32_t count);
  void SetActiveWaypoint(size_t index);
  std::vector<std::string> PlanIdents() const;
  geo::LatLon AircraftPosition() const;

  // One advance of the simulation time by `seconds`: the GPS frame, then
  // the FMC's tick, as the gauge runs it.
  void Tick(double seconds = 0.1);
  // Enough ticks for a flight plan refresh and any airport lookup to end.
  void Settle();

  void Type(const std::string& text);
  // "1L".."6L", "1R".."6R".
  void Press(const std::string& key);

  navdata::NavDatabase database;
  // A fixed variation keeps the leg courses the same whatever the date.
  flightplan::FlightPlan plan{[](geo::LatLon) { return MagneticVariationDeg; }};
  sim::Simulation simulation;
  std::unique_ptr<gps::GpsService> gpsService;
  std::unique_ptr<sim::ScopedCurrentSimulation> current;
};

}  // namespace fmc::testing
