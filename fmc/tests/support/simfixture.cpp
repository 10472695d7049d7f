/*
 * Wires a page set to the simulator's GPS service over the boeingnav database. The constructor
 * loads the data and builds the service over the database and plan. It then hands the service to
 * the simulation, makes the simulation current and attaches its host table. Plans are built by
 * looking idents up in the database. Each Tick advances time, runs the GPS frame and then updates
 * the unit that a subclass returns from Unit().
 */
#include "fmc/tests/support/simfixture.h"

#include <map>

#include "fmc/core/host.h"
#include "fmc/tests/support/generatedroute.h"
#include "fmc/tests/support/testfiles.h"
#include "sim/navdata/navdataloader.h"

namespace fmc::testing {

namespace {

flightplan::WaypointType TypeOf(navdata::FacilityKind kind) {
  switch (kind) {
    case navdata::FacilityKind::Airport: return flightplan::WaypointType::Airport;
    case navdata::FacilityKind::Vor: return flightplan::WaypointType::Vor;
    case navdata::FacilityKind::Ndb: return flightplan::WaypointType::Ndb;
    case navdata::FacilityKind::Fix: return flightplan::WaypointType::Intersection;
  }
  return flightplan::WaypointType::User;
}

const std::map<std::string, uint32_t> LineSelectKeys = {
    {"1L", 0}, {"2L", 1}, {"3L", 2}, {"4L", 3}, {"5L", 4},  {"6L", 5},
    {"1R", 6}, {"2R", 7}, {"3R", 8}, {"4R", 9}, {"5R", 10}, {"6R", 11},
};

}  // namespace

SimFixture::SimFixture() {
  navdata::Diagnostics diagnostics;
  navdata::LoadSummary summary;
  std::string error;
  // A load failure is recorded without stopping, and the fixture goes on with whatever loaded.
  const bool loaded =
      navdata::LoadNavDataFolder(TestDataPath("boeingnav").string(), database, diagnostics, summary, error);
  EXPECT_TRUE(loaded) << error;
  // The position is read from the simulation at each call, so the GPS follows any move of the
  // aircraft.
  gpsService = std::make_unique<gps::GpsService>(
      database, plan, [this] { return AircraftPosition(); }, 1);
  simulation.SetGpsService(gpsService->PropertyService(), gpsService->Object());
  current = std::make_unique<sim::ScopedCurrentSimulation>(simulation);
  AttachHost(sim::HostTable(), nullptr);
}

// The members then go in reverse order: the current-simulation scope, then the GPS service, and
// only after it the plan and database it was built over.
SimFixture::~SimFixture() { AttachHost(nullptr, nullptr); }

void SimFixture::LoadPlan(std::initializer_list<const char*> idents) {
  LoadPlan(std::vector<std::string>(idents.begin(), idents.end()));
}

void SimFixture::LoadPlan(const std::vector<std::string>& idents) {
  std::vector<flightplan::Waypoint> waypoints;
  for (const std::string& ident : idents) {
    const std::vector<navdata::FacilityRef> found = database.FindIdent(ident, navdata::AllFacilityKinds);
    EXPECT_FALSE(found.empty()) << ident << " is not in the test database";
    // An unknown ident is skipped, which leaves the plan shorter than the list; where an ident has
    // several matches, the first is taken.
    if (found.empty()) continue;
    flightplan::Waypoint waypoint;
    waypoint.ident = ident;
    waypoint.icaoKey = database.IcaoKey(found[0]);
    waypoint.type = TypeOf(found[0].kind);
    waypoint.position = database.PositionOf(found[0]);
    waypoints.push_back(std::move(waypoint));
  }
  plan.Replace(std::move(waypoints));
}

// For example, 5 gives KSEA, WPT1, WPT2 on V23, WPT3, KPDX.
void SimFixture::LoadGeneratedPlan(uint32_t count) { plan.Replace(GeneratedRoute(count)); }

void SimFixture::SetActiveWaypoint(size_t index) { plan.SetActiveIndex(index); }

// Read from the plan itself, not through the GPS.
std::vector<std::string> SimFixture::PlanIdents() const {
  std::vector<std::string> idents;
  for (const flightplan::Waypoint& waypoint : plan.waypoints()) idents.push_back(waypoint.ident);
  return idents;
}

geo::LatLon SimFixture::AircraftPosition() const {
  return {simulation.Aircraft().latitudeDeg, simulation.Aircraft().longitudeDeg};
}

void SimFixture::Tick(double seconds) {
  simulation.SetTimeSeconds(simulation.TimeSeconds() + seconds);
  gpsService->OnFrame();
  // Time goes first, then the GPS frame, so the unit's update sees this frame's GPS state.
  Unit().Update();
}

void SimFixture::Settle() {
  // Thirty ticks at the default length are 3 s of simulation time.
  for (int i = 0; i < 30; ++i) Tick();
}

void SimFixture::Type(const std::string& text) {
  for (char c : text) Unit().OnCharacter(c);
}

void SimFixture::Press(const std::string& key) {
  const auto found = LineSelectKeys.find(key);
  // The ASSERT returns here on an unknown key, so no key reaches the unit.
  ASSERT_NE(found, LineSelectKeys.end()) << key;
  Unit().OnLineSelectKey(found->second);
}

}  // namespace fmc::testing
