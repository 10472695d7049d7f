/*
 * Creates kestrane-sim's components from the options in a fixed order: navigation first, then the
 * offset server when one is asked for. CreateNavigation fills a NavigationSetup and hands it to
 * InstallNavigation. It picks the navigation data from --navdata, then from FlightGear's data
 * folder when a FlightGear port is set, then from the simulator folder's NavData. Every message
 * goes through report, and a false return stops creation at that point.
 */
#include "sim/app/components.h"

#include <optional>

#include "platform/fsuipc/linkkey.h"
#include "sim/app/simulatorfolder.h"
#include "sim/core/simulation.h"
#include "sim/flightgear/datafolder.h"
#include "sim/flightgear/flightgearcomponent.h"
#include "sim/flightplan/exportfolder.h"
#include "sim/navigation/navigationsetup.h"
#include "sim/offsets/offsetservice.h"

namespace sim {

namespace {

// The GPS, the flight plan and the aircraft: the data from --navdata, else
// the simulator folder's own NavData; bare flight plan names from its
// Flights folder, then from the FMC's export folder.
bool CreateNavigation(Simulation& simulation, const Options& options,
                      const std::function<void(const std::string&)>& report) {
  navigation::NavigationSetup setup;
  setup.gpsDelayFrames = options.gpsDelayFrames;
  setup.flightPlanPath = options.flightPlanPath;
  const auto root = OpenSimulatorFolder(options.root);
  // Bare flight plan names resolve against Flights only when the simulator folder opens.
  if (root) setup.flightsFolder = (*root / "Flights").string();
  setup.exportFolder = flightplan::FmcExportFolder();
  setup.navdataFolder = options.navdataFolder;
  if (options.flightGearPort != 0) {
    flightgear::FlightGearComponent::Settings settings;
    settings.connection.host = options.flightGearHost;
    settings.connection.port = options.flightGearPort;
    settings.connection.report = report;
    // The settings are captured by copy, so the factory can still use them after this function
    // returns; it is later given the shared navigation.
    setup.aircraft = [settings](std::shared_ptr<navigation::Navigation> navigation) {
      return std::make_unique<flightgear::FlightGearComponent>(std::move(navigation), settings);
    };
    // FlightGear's data is used only when --navdata gave none.
    if (setup.navdataFolder.empty()) {
      setup.navdataFolder = flightgear::FlightGearDataFolder();
      if (setup.navdataFolder.empty()) {
        report("warning: FlightGear's data folder was not found (set FG_ROOT); using the simulator folder's data");
      } else {
        report("navigation data from FlightGear's data folder " + setup.navdataFolder);
      }
    }
  }
  // Also reached when FlightGear's data folder was not found, so the simulator folder is the last
  // source.
  if (setup.navdataFolder.empty() && root) {
    std::error_code ec;
    if (std::filesystem::is_directory(*root / "NavData", ec)) {
      setup.navdataFolder = (*root / "NavData").string();
    } else {
      report("warning: no navigation data in " + (*root / "NavData").string() +
             "; the GPS knows no facility (use --navdata DIR)");
    }
  }
  std::vector<std::string> notes;
  std::string error;
  const bool installed = navigation::InstallNavigation(simulation, setup, error, &notes);
  // Notes are reported even when installation fails, and they come before the error.
  for (const std::string& note : notes) report(note);
  if (!installed) report("error: " + error);
  return installed;
}

}  // namespace

bool CreateComponents(Simulation& simulation, const Options& options,
                      const std::function<void(const std::string&)>& report) {
  if (!CreateNavigation(simulation, options, report)) return false;
  if (options.offsetServer) {
    offsets::ServerOptions serverOptions;
    serverOptions.listenAddress = options.listenAddress;
    serverOptions.port = options.port;
    serverOptions.log = report;
    serverOptions.logConnections = options.verbose;
    // A key file that cannot be read stops startup rather than running the server without a key.
    if (!options.keyFile.empty()) {
      common::Parsed<std::string> key = fsuipc::ReadKeyFile(options.keyFile);
      if (!key) {
        report("error: " + key.problem().Text());
        return false;
      }
      serverOptions.key = std::move(*key);
    }
    auto service = std::make_unique<offsets::OffsetService>(serverOptions);
    std::string error;
    // A service that fails to start is dropped instead of being added to the simulation.
    if (!service->Start(&error)) {
      report(error);
      return false;
    }
    simulation.AddComponent(std::move(service));
  }
  return true;
}

}  // namespace sim
