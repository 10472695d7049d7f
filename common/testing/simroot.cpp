/*
 * Lays out a fake simulator installation inside its TempFolder, writing every file through
 * TempFolder::Write so that parent folders appear as needed.
 */
#include "common/testing/simroot.h"

namespace fs = std::filesystem;

namespace common::testing {

namespace {
const std::string Airplanes = "SimObjects/Airplanes/";
}

SimRoot::SimRoot() {
  // An empty fsx.exe and an empty Gauges/ exist from the start, before any aircraft or module is
  // added.
  Write("fsx.exe", "");
  fs::create_directories(Path() / "Gauges");
}

std::string SimRoot::Aircraft(const std::string& aircraft, const std::string& config) const {
  return Write(Airplanes + aircraft + "/aircraft.cfg", config);
}

std::string SimRoot::Panel(const std::string& aircraftAndFolder, const std::string& content) const {
  return Write(Airplanes + aircraftAndFolder + "/panel.cfg", content);
}

fs::path SimRoot::AddAircraft(const std::string& folder, const std::string& title, const std::string& panelCfg,
                              const std::string& panelKey) const {
  // With panelKey "2" the cfg says panel=2 and the text goes to panel.2/panel.cfg; with none it
  // says panel= and uses panel/.
  Aircraft(folder, "[fltsim.0]\ntitle=" + title + "\npanel=" + panelKey +
                       "\nui_manufacturer=\"Test\"\n\n[General]\nCategory=airplane\n");
  Panel(folder + "/" + (panelKey.empty() ? "panel" : "panel." + panelKey), panelCfg);
  return Path() / Airplanes / folder;
}

fs::path SimRoot::AddTestModule(const std::string& built, const std::string& as) const {
  const fs::path target = Path() / "Gauges" / (as + ".so");
  // A bare name means the .so built under tests/gauges in the build tree; overwrite_existing lets
  // a test replace a module under the same name.
  const fs::path from =
      built.find('/') == std::string::npos ? BuildPath("tests/gauges") / (built + ".so") : fs::path(built);
  fs::copy_file(from, target, fs::copy_options::overwrite_existing);
  return target;
}

}  // namespace common::testing
