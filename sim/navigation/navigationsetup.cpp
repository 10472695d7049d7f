/*
 * Builds the shared Navigation object, loads the navigation data from a folder or from three
 * texts, optionally loads a flight plan, and installs the GPS and aircraft components into the
 * Simulation. Load notes and row problems collect in `notes`. StepFrame then runs one frame across
 * every component.
 */
#include "sim/navigation/navigationsetup.h"

#include <algorithm>

#include "sim/aircraft/aircraftcomponent.h"
#include "sim/flightplan/plnfile.h"
#include "sim/gps/gpscomponent.h"
#include "sim/navdata/navdataloader.h"

namespace navigation {

namespace {
// Caps how many row messages are copied into notes; the remainder are given only as a count.
constexpr size_t ShownProblems = 20;
}  // namespace

bool InstallNavigation(sim::Simulation& simulation, const NavigationSetup& setup, std::string& error,
                       std::vector<std::string>* notes) {
  auto navigation = std::make_shared<Navigation>();
  navigation->flightsFolder = setup.flightsFolder;
  navigation->exportFolder = setup.exportFolder;
  navdata::Diagnostics diagnostics;
  if (!setup.navdataFolder.empty()) {
    const auto summary = navdata::LoadNavDataFolder(setup.navdataFolder, navigation->database, diagnostics);
    // Failing to load a folder aborts the setup; loading from texts cannot fail, only report rows.
    if (!summary) {
      error = summary.problem().Text();
      return false;
    }
    if (notes) notes->push_back("navigation data: " + summary->Describe() + ", " + diagnostics.Summary(ShownProblems));
  } else {
    const auto summary =
        navdata::LoadNavDataTexts(setup.aptText, setup.navText, setup.fixText, navigation->database, diagnostics);
    if (notes) notes->push_back("navigation data: " + summary.Describe() + ", " + diagnostics.Summary(ShownProblems));
  }
  if (notes) {
    // The first few say what kind of trouble a file has; the count says how much.
    const auto& messages = diagnostics.messages();
    const size_t listed = std::min(messages.size(), ShownProblems);
    notes->insert(notes->end(), messages.begin(), messages.begin() + std::ptrdiff_t(listed));
    // For example, 35 problems reported give 20 listed lines and then "... and 15 more problem(s)
    // like these".
    if (diagnostics.reportedCount() > listed) {
      notes->push_back("... and " + std::to_string(diagnostics.reportedCount() - listed) +
                       " more problem(s) like these");
    }
  }
  if (!setup.flightPlanPath.empty()) {
    std::string looked;
    // Resolving a bare name tries flightsFolder first and then exportFolder; `looked` collects the
    // places tried, for the error message.
    const auto path = flightplan::ResolvePlnPath(setup.flightPlanPath, navigation->PlanFolders(), looked);
    if (!path) {
      error = setup.flightPlanPath + ": no such flight plan (looked in " + looked + ")";
      return false;
    }
    // The plan is read against the database that was just loaded, so a flight plan path requires
    // the navigation data to be loaded first.
    const auto loaded = flightplan::LoadPlnFile(*path, navigation->database, navigation->plan);
    if (!loaded) {
      error = loaded.problem().Text();
      return false;
    }
    if (notes) notes->push_back(*loaded);
  }

  auto gps = std::make_unique<gps::GpsComponent>(simulation, navigation, setup.gpsDelayFrames);
  // The GPS service is registered with the simulation now, while the component itself is added
  // only after the aircraft.
  simulation.SetGpsService(gps->service().PropertyService(), gps->service().Object());
  // The aircraft moves before the GPS answers, so a frame's GPS values
  // describe where the aircraft is in that frame.
  if (setup.aircraft) {
    simulation.AddComponent(setup.aircraft(navigation));
  } else {
    auto aircraft = std::make_unique<aircraft::AircraftComponent>(navigation);
    aircraft->Refresh(simulation.Aircraft());
    simulation.AddComponent(std::move(aircraft));
  }
  simulation.AddComponent(std::move(gps));
  return true;
}

void StepFrame(sim::Simulation& simulation, double frameSeconds) {
  const double dt = simulation.AdvanceFrame(frameSeconds);
  // Components run in the order they were added, which for this setup means the aircraft, then the
  // GPS.
  for (const auto& component : simulation.Components()) component->OnFrame(simulation, dt);
}

}  // namespace navigation
