/*
 * Runs an FMC against a simulator for tests. The constructor installs navigation into the
 * simulation, attaches the simulator's host table and opens its own GPS link on it, and binds
 * database and plan to the installed navigation. A test then drives the FMC through Frame, Frames
 * and UntilIdle, which step the simulation before each Update. Helpers type keys, load plans, move
 * the aircraft, and read named variables and the events sent since the last TakeEvents. The
 * destructor detaches the host table.
 */
#include "fmc/tests/support/fmcharness.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "fmc/core/host.h"
#include "fmc/core/screenline.h"
#include "fmc/tests/support/generatedroute.h"
#include "fmc/tests/support/harnessfailure.h"
#include "fmc/tests/support/testfiles.h"
#include "sim/aircraft/aircraftcomponent.h"
#include "sim/navigation/navigationsetup.h"

namespace fmc::testing {

namespace {

// The simulator GPS steps 1/30 s per frame. The test-plan GPS steps 0.1 s, so five frames pass
// half a second.
constexpr double SimulatorFrameSeconds = 1.0 / 30.0;
constexpr double TestPlanFrameSeconds = 0.1;

// An aircraft that stays where the test puts it and answers no event.
class StillAircraft : public sim::SimComponent {};

// Maps a facility kind to a waypoint type. A value outside the four known kinds falls through to
// User.
flightplan::WaypointType TypeOf(navdata::FacilityKind kind) {
  switch (kind) {
    case navdata::FacilityKind::Airport: return flightplan::WaypointType::Airport;
    case navdata::FacilityKind::Vor: return flightplan::WaypointType::Vor;
    case navdata::FacilityKind::Ndb: return flightplan::WaypointType::Ndb;
    case navdata::FacilityKind::Fix: return flightplan::WaypointType::Intersection;
  }
  return flightplan::WaypointType::User;
}

// Maps the names "1L" to "6R" to Left(n) or Right(n) for Press.
const std::map<std::string, uint32_t> LineSelectKeys = {
    {"1L", Left(1)},  {"2L", Left(2)},  {"3L", Left(3)},  {"4L", Left(4)},  {"5L", Left(5)},  {"6L", Left(6)},
    {"1R", Right(1)}, {"2R", Right(2)}, {"3R", Right(3)}, {"4R", Right(4)}, {"5R", Right(5)}, {"6R", Right(6)},
};

// The navigation goes in before the host table is handed to the FMC, so
// the GPS link of every FMC made afterwards finds the GPS.
std::shared_ptr<navigation::Navigation> Install(sim::Simulation& simulation, const HarnessSetup& setup) {
  // Without a GPS, an empty navigation is still returned, so database and plan have an object to
  // bind to.
  auto installed = std::make_shared<navigation::Navigation>();
  if (setup.gps == GpsKind::None) return installed;
  navigation::NavigationSetup navigationSetup;
  navigationSetup.gpsDelayFrames = setup.gpsDelayFrames;
  // A flight plan is loaded only when the setup names one. The path is resolved inside the test
  // data.
  if (!setup.flightPlan.empty()) navigationSetup.flightPlanPath = TestDataPath(setup.flightPlan).string();
  const bool flying = setup.gps == GpsKind::Simulator;
  // The simulator GPS reads the "navdata" folder, and the test-plan GPS reads "boeingnav".
  navigationSetup.navdataFolder = TestDataPath(flying ? "navdata" : "boeingnav").string();
  // The installer's callback records the navigation it was given in installed. With the simulator
  // GPS it builds an AircraftComponent primed from the simulation's aircraft state; otherwise it
  // builds a StillAircraft.
  navigationSetup.aircraft = [&](std::shared_ptr<navigation::Navigation> navigation) {
    installed = navigation;
    if (!flying) return std::unique_ptr<sim::SimComponent>(std::make_unique<StillAircraft>());
    auto aircraft = std::make_unique<aircraft::AircraftComponent>(navigation);
    aircraft->Refresh(simulation.Aircraft());
    return std::unique_ptr<sim::SimComponent>(std::move(aircraft));
  };
  std::string error;
  // A failed install is reported, but installed is still returned so construction can go on.
  if (!navigation::InstallNavigation(simulation, navigationSetup, error))
    ReportHarnessFailure("the navigation did not install: " + error);
  // Off the simulator GPS, the plan is replaced by one whose magnetic variation is
  // MagneticVariationDeg at every position.
  if (!flying) installed->plan = flightplan::FlightPlan([](geo::LatLon) { return FmcHarness::MagneticVariationDeg; });
  return installed;
}

// Attaches the simulator's host table and returns that same table for the harness's own GPS link.
const HostFunctions* AttachedHost() {
  AttachHost(sim::HostTable(), nullptr);
  return sim::HostTable();
}

}  // namespace

HarnessSetup SimulatorGps(const std::string& flightPlan, uint32_t gpsDelayFrames) {
  return {GpsKind::Simulator, flightPlan, gpsDelayFrames};
}

HarnessSetup TestPlanGps() { return {GpsKind::TestPlan, "", 1}; }

FmcHarness::FmcHarness(const HarnessSetup& setup)
    : navigation_(Install(simulation, setup)),
      frameSeconds_(setup.gps == GpsKind::TestPlan ? TestPlanFrameSeconds : SimulatorFrameSeconds),
      current_(simulation),
      gps_(AttachedHost()),
      database(navigation_->database),
      plan(navigation_->plan) {
  // The simulator GPS starts with the aircraft on the ground at a fixed position, ground speed 0.
  if (setup.gps == GpsKind::Simulator) PlaceAircraft(47.4490, -122.3093, true);
}

// Detaches the host table so it is not left pointing at this harness's simulation.
FmcHarness::~FmcHarness() { AttachHost(nullptr, nullptr); }

void FmcHarness::Frame(FMC& unit) { Frame(unit, frameSeconds_); }

void FmcHarness::Frame(FMC& unit, double seconds) {
  // The simulation is stepped before Update, so the FMC sees this frame's state and GPS answers.
  navigation::StepFrame(simulation, seconds);
  unit.Update();
}

void FmcHarness::Frames(FMC& unit, int count) {
  for (int i = 0; i < count; ++i) Frame(unit);
}

// At least one frame runs, and the loop returns on the first frame that ends with activity 0. If
// limit frames pass without that, a failure is reported; a limit of 0 reports at once.
void FmcHarness::UntilIdle(FMC& unit, int limit) {
  for (int i = 0; i < limit; ++i) {
    Frame(unit);
    if (unit.activity == 0) return;
  }
  ReportHarnessFailure("the request machine did not come back to idle; activity " + std::to_string(unit.activity));
}

void FmcHarness::Type(FMC& unit, const std::string& text) {
  // Each character goes to OnCharacter in order, one call per character.
  for (char c : text) unit.OnCharacter(c);
}

void FmcHarness::Press(FMC& unit, const std::string& key) {
  const auto found = LineSelectKeys.find(key);
  // An unknown key name reports a failure and sends nothing to the FMC.
  if (found == LineSelectKeys.end()) return ReportHarnessFailure("no line select key " + key);
  unit.OnLineSelectKey(found->second);
}

std::vector<std::string> FmcHarness::PlanIdents() {
  std::vector<std::string> idents;
  const int count = static_cast<int>(gps_.Number(GpsProperty::FlightPlanWaypointsNumber));
  for (int i = 0; i < count; ++i) {
    gps_.SetNumber(GpsProperty::FlightPlanWaypointIndex, i);
    idents.emplace_back(gps_.Text(GpsProperty::FlightPlanWaypointIdent).value_or("<none>"));
  }
  return idents;
}

void FmcHarness::LoadFlightPlan(const std::string& path) {
  // A reply that begins with "error" counts as a failure; rfind at position 0 is a prefix test.
  const std::string reply = simulation.Commands().Execute(simulation, {"flightplan", path}, path);
  if (reply.rfind("error", 0) == 0) ReportHarnessFailure(reply);
}

// The reply to clear is not checked.
void FmcHarness::ClearFlightPlan() { simulation.Commands().Execute(simulation, {"flightplan", "clear"}, "clear"); }

void FmcHarness::LoadPlan(std::initializer_list<const char*> idents) {
  LoadPlan(std::vector<std::string>(idents.begin(), idents.end()));
}

void FmcHarness::LoadPlan(const std::vector<std::string>& idents) {
  std::vector<flightplan::Waypoint> waypoints;
  for (const std::string& ident : idents) {
    // The first match is used when several facilities share an ident. A missing ident is reported
    // and skipped, and the rest are still loaded.
    const std::vector<navdata::FacilityRef> found = database.FindIdent(ident, navdata::AllFacilityKinds);
    if (found.empty()) {
      ReportHarnessFailure(ident + " is not in the test database");
      continue;
    }
    flightplan::Waypoint waypoint;
    waypoint.ident = ident;
    waypoint.icaoKey = database.IcaoKey(found[0]);
    waypoint.type = TypeOf(found[0].kind);
    waypoint.position = database.PositionOf(found[0]);
    waypoints.push_back(std::move(waypoint));
  }
  // The whole plan is replaced at once with the waypoints found.
  plan.Replace(std::move(waypoints));
}

void FmcHarness::LoadGeneratedPlan(uint32_t count) { plan.Replace(GeneratedRoute(count)); }

void FmcHarness::SetActiveWaypoint(size_t index) { plan.SetActiveIndex(index); }

void FmcHarness::PlaceAircraft(double latitudeDeg, double longitudeDeg, bool onGround) {
  sim::AircraftState& aircraft = simulation.Aircraft();
  aircraft.latitudeDeg = latitudeDeg;
  aircraft.longitudeDeg = longitudeDeg;
  aircraft.onGround = onGround;
  // Ground speed is zeroed on every placement.
  aircraft.groundSpeedKt = 0.0;
}

geo::LatLon FmcHarness::AircraftPosition() const {
  return {simulation.Aircraft().latitudeDeg, simulation.Aircraft().longitudeDeg};
}

// Looks the name up to its id, then reads the variable's value.
double FmcHarness::NamedVar(const std::string& name) { return simulation.NamedVar(simulation.NamedVarId(name)); }

// Returns the double's raw bytes in memory order, sizeof(double) of them.
std::string FmcHarness::NamedVarBytes(const std::string& name) {
  const double value = NamedVar(name);
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return std::string(bytes, sizeof value);
}

Events FmcHarness::TakeEvents() {
  Events events;
  const auto& recent = simulation.RecentEvents();
  const uint64_t total = simulation.EventCount();
  // New events are the total minus those already seen, capped at what the recent buffer still
  // holds. Example: seen 10, total 15, buffer of 4 gives fresh = 4, so the last four come back.
  const size_t fresh = static_cast<size_t>(std::min<uint64_t>(total - seenEvents_, recent.size()));
  for (size_t i = recent.size() - fresh; i < recent.size(); ++i) {
    events.emplace_back(recent[i].eventId, recent[i].parameter);
  }
  // Everything up to the total counts as seen, including events that had already dropped out of
  // the buffer.
  seenEvents_ = total;
  return events;
}

}  // namespace fmc::testing
