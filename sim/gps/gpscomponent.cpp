/*
 * Wraps a GpsService as a simulation component and puts the shared flight plan on the console. The
 * constructor gives the service the navigation database and plan, plus a lambda that reads the
 * aircraft's latitude and longitude from the simulation on each call. OnFrame advances the service
 * once per frame. PlanLine renders the plan for both the bare flightplan command and the status
 * line, and FlightPlanCommand clears, saves or loads it. The lambda keeps a reference to the
 * simulation, so the simulation must outlive the component.
 */
#include "sim/gps/gpscomponent.h"

#include <cstdio>

#include "common/units.h"
#include "sim/core/simulation.h"
#include "sim/flightplan/plnfile.h"

namespace gps {

// navigation_ is declared before service_, so it is already initialised when service_ reads
// navigation_->database and navigation_->plan; the moved-from parameter itself is empty by then.
GpsComponent::GpsComponent(sim::Simulation& simulation, std::shared_ptr<navigation::Navigation> navigation,
                           uint32_t delayFrames)
    : navigation_(std::move(navigation)),
      service_(
          navigation_->database, navigation_->plan,
          [&simulation] {
            const sim::AircraftState& a = simulation.Aircraft();
            return geo::LatLon{a.latitudeDeg, a.longitudeDeg};
          },
          delayFrames),
      delayFrames_(delayFrames) {}

void GpsComponent::OnFrame(sim::Simulation&, double) { service_.OnFrame(); }

// The active waypoint is bracketed and an airway prefixes its waypoint, e.g. waypoints A, B
// (airway J1) and C with B active give "plan A J1:[B] C", then the distance to B and the total
// still to go, both in NM.
std::string GpsComponent::PlanLine(const sim::Simulation& simulation) const {
  const flightplan::FlightPlan& plan = navigation_->plan;
  if (plan.empty()) return "no flight plan";
  std::string text = "plan";
  if (!plan.title().empty()) text += " '" + plan.title() + "'";
  for (size_t i = 0; i < plan.size(); ++i) {
    const auto& w = plan.waypoints()[i];
    text += " ";
    if (!w.airway.empty()) text += w.airway + ":";
    text += i == plan.activeIndex() ? "[" + w.ident + "]" : w.ident;
  }
  const sim::AircraftState& a = simulation.Aircraft();
  const geo::LatLon at{a.latitudeDeg, a.longitudeDeg};
  char tail[96];
  // snprintf truncates into the 96-byte buffer rather than overrunning it when an ident is long.
  std::snprintf(tail, sizeof tail, ", %.1f NM to %s, %.0f NM to go",
                common::MetresToNm(plan.RemainingDistanceM(plan.activeIndex(), at)),
                plan.waypoints()[plan.activeIndex()].ident.c_str(),
                common::MetresToNm(plan.RemainingTotalDistanceM(at)));
  return text + tail;
}

std::string GpsComponent::FlightPlanCommand(const sim::ConsoleCommand& command, const sim::CommandCall& call) {
  const std::vector<std::string>& words = call.words;
  flightplan::FlightPlan& plan = navigation_->plan;
  if (words.size() == 1) return PlanLine(call.simulation);
  if (words.size() == 2 && words[1] == "clear") {
    plan.Clear();
    return "flight plan cleared";
  }
  // File names may hold blanks ("KSEA to KPDX.pln"): the words are joined.
  const bool save = words[1] == "save";
  std::string name;
  // With save the name starts at the third word, e.g. "flightplan save my plan" saves "my plan",
  // while "flightplan save" alone leaves the name empty and gives the usage error.
  for (size_t i = save ? 2 : 1; i < words.size(); ++i) name += (name.empty() ? "" : " ") + words[i];
  if (name.empty()) return sim::UsageError(command);
  if (save) {
    if (plan.empty()) return "error: no flight plan to save";
    std::string error;
    const std::string path = flightplan::SavePlnPath(name, navigation_->flightsFolder);
    // An empty plan is refused before any path is built, so no empty file is written.
    return flightplan::SavePlnFile(path, plan, error) ? "flight plan saved to " + path : "error: " + error;
  }
  std::string looked;
  const auto path = flightplan::ResolvePlnPath(name, navigation_->PlanFolders(), looked);
  // A name that resolves to no file returns before LoadPlnFile, so the plan in memory is
  // untouched.
  if (!path)
    return "error: " + name + ": no such flight plan (looked in " + looked + "); the current flight plan is kept";
  // LoadPlnFile writes straight into the shared plan and yields either a message to show or a
  // problem whose text is reported.
  const auto loaded = flightplan::LoadPlnFile(*path, navigation_->database, plan);
  return loaded ? *loaded : "error: " + loaded.problem().Text();
}

std::vector<sim::ConsoleCommand> GpsComponent::ConsoleCommands() {
  using enum sim::WrongCount;
  return {
      {"flightplan", "flightplan [FILE | save FILE | clear]", "", sim::AnyCount, Usage,
       [this](const sim::ConsoleCommand& command, const sim::CommandCall& call) {
         return FlightPlanCommand(command, call);
       }},
      {"gps", "gps", "", sim::AnyCount, Usage,
       [this](const sim::ConsoleCommand&, const sim::CommandCall&) {
         // Reports the size of the property table, the answer delay in frames and each slot's
         // request state from Describe.
         return "gps: " + std::to_string(AllProperties().size()) + " properties, answers after " +
                std::to_string(delayFrames_) + " frame(s); " + service_.Describe();
       }},
  };
}

void GpsComponent::AppendStatus(const sim::Simulation& simulation, std::string& text) const {
  text += "; " + PlanLine(simulation);
}

}  // namespace gps
