/*
 * Stands an FMC on an in-process simulation with the fixture navigation. Construction installs the
 * navigation, makes the simulation current, attaches the simulator's host table and places the
 * aircraft. Each frame then steps the simulation before it updates the FMC. The GPS is read
 * through the attached table, which stays attached until destruction.
 */
#include "support/fmcsimulator.h"

#include <gtest/gtest.h>

#include "fmc/core/host.h"
#include "sim/navigation/navigationsetup.h"
#include "support/testfiles.h"

namespace fmc::testing {
namespace {

constexpr double FrameSeconds = 1.0 / 30.0;

// The navigation data goes in before the host table is handed to the FMC,
// so the GPS link of every FMC made afterwards finds the GPS.
sim::Simulation& WithNavigation(sim::Simulation& simulation, const std::string& flightPlan, uint32_t gpsDelayFrames) {
  navigation::NavigationSetup setup;
  setup.navdataFolder = TestDataPath("navdata").string();
  if (!flightPlan.empty()) setup.flightPlanPath = TestDataPath(flightPlan).string();
  setup.gpsDelayFrames = gpsDelayFrames;
  std::string error;
  EXPECT_TRUE(navigation::InstallNavigation(simulation, setup, error)) << error;
  return simulation;
}

const HostFunctions* AttachedHost() {
  AttachHost(sim::HostTable(), nullptr);
  return sim::HostTable();
}

}  // namespace

// Members start in declaration order: simulation, then current_ once WithNavigation has installed
// the navigation into it, then gps_ once AttachedHost has attached the table it reads.
FmcSimulator::FmcSimulator(const std::string& flightPlan, uint32_t gpsDelayFrames)
    : current_(WithNavigation(simulation, flightPlan, gpsDelayFrames)), gps_(AttachedHost()) {
  // The same point GeneratedRoute uses for KSEA, on the ground and at rest.
  PlaceAircraft(47.4490, -122.3093, true);
}

// Detaches the table that the constructor attached.
FmcSimulator::~FmcSimulator() { AttachHost(nullptr, nullptr); }

void FmcSimulator::Frame(FMC& fmc) {
  navigation::StepFrame(simulation, FrameSeconds);
  fmc.Update();
}

void FmcSimulator::Frames(FMC& fmc, int count) {
  for (int i = 0; i < count; ++i) Frame(fmc);
}

void FmcSimulator::UntilIdle(FMC& fmc, int limit) {
  for (int i = 0; i < limit; ++i) {
    Frame(fmc);
    // Checked after each frame, so at least one frame runs even when the FMC starts idle.
    if (fmc.activity == 0) return;
  }
  // Non-fatal: the test goes on after the limit.
  ADD_FAILURE() << "the request machine did not come back to idle; activity " << fmc.activity;
}

void FmcSimulator::Type(FMC& fmc, const std::string& text) {
  for (char c : text) fmc.OnCharacter(c);
}

std::vector<std::string> FmcSimulator::PlanIdents() {
  std::vector<std::string> idents;
  const int count = static_cast<int>(gps_.Number(GpsProperty::FlightPlanWaypointsNumber));
  for (int i = 0; i < count; ++i) {
    // Each ident is read by selecting its index first, which leaves the GPS index on the last
    // waypoint.
    gps_.SetNumber(GpsProperty::FlightPlanWaypointIndex, i);
    idents.emplace_back(gps_.Text(GpsProperty::FlightPlanWaypointIdent).value_or("<none>"));
  }
  return idents;
}

void FmcSimulator::LoadFlightPlan(const std::string& path) {
  const std::string reply = simulation.Commands().Execute(simulation, {"flightplan", path}, path);
  // A reply that begins with "error" fails the test; any other reply passes.
  EXPECT_EQ(reply.rfind("error", 0), std::string::npos) << reply;
}

void FmcSimulator::ClearFlightPlan() { simulation.Commands().Execute(simulation, {"flightplan", "clear"}, "clear"); }

void FmcSimulator::PlaceAircraft(double latitudeDeg, double longitudeDeg, bool onGround) {
  sim::AircraftState& aircraft = simulation.Aircraft();
  aircraft.latitudeDeg = latitudeDeg;
  aircraft.longitudeDeg = longitudeDeg;
  aircraft.onGround = onGround;
  aircraft.groundSpeedKt = 0.0;
}

}  // namespace fmc::testing
