#include "sim/navigation/navigationsetup.h"

#include "sim/aircraft/aircraftcomponent.h"
#include "sim/flightplan/plnfile.h"
#include "sim/gps/gpscomponent.h"
#include "sim/navdata/navdataloader.h"

namespace navigation {

bool InstallNavigation(sim::Simulation& simulation, const NavigationSetup& setup, std::string& error,
                       std::vector<std::string>* notes) {
  auto navigation = std::make_shared<Navigation>();
  navigation->flightsFolder = setup.flightsFolder;
  navdata::Diagnostics diagnostics;
  if (!setup.navdataFolder.empty()) {
    navdata::LoadSummary summary;
    if (!navdata::LoadNavDataFolder(setup.navdataFolder, navigation->database, diagnostics, summary, error)) {
      return false;
    }
    if (notes) notes->push_back("navigation data: " + summary.Describe() + ", " + diagnostics.Summary());
  } else {
    const auto summary = navdata::LoadNavDataTexts(setup.aptText, setup.navText, setup.fixText, navigation->database,
                                                   diagnostics);
    if (notes) notes->push_back("navigation data: " + summary.Describe() + ", " + diagnostics.Summary());
  }
  if (notes) {
    // The first few say what kind of trouble a file has; the count says how much.
    constexpr size_t kShown = 20;
    const auto& messages = diagnostics.messages();
    for (size_t i = 0; i < messages.size() && i < kShown; ++i) notes->push_back(messages[i]);
    if (diagnostics.reportedCount() > kShown) {
      notes->push_back("... and " + std::to_string(diagnostics.reportedCount() - kShown) + " more problem(s) like these");
    }
  }
  if (!setup.flightPlanPath.empty()) {
    std::string message;
    const std::string path = flightplan::ResolvePlnPath(setup.flightPlanPath, navigation->flightsFolder);
    if (!flightplan::LoadPlnFile(path, navigation->database, navigation->plan, message)) {
      error = message;
      return false;
    }
    if (notes) notes->push_back(message);
  }

  auto gps = std::make_unique<gps::GpsComponent>(simulation, navigation, setup.gpsDelayFrames);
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
  for (const auto& component : simulation.Components()) component->OnFrame(simulation, dt);
}

}  // namespace navigation
