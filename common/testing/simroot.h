// A throw-away simulator folder for tests, in a temporary folder of its own:
// fsx.exe and Gauges/ as an installed simulator has them, aircraft folders
// under SimObjects/Airplanes written from small texts, and the test gauge
// modules copied into Gauges/.
#pragma once

#include <filesystem>
#include <string>

#include "common/testing/testfiles.h"

namespace common::testing {

class SimRoot : public TempFolder {
 public:
  SimRoot();

  // aircraft.cfg of SimObjects/Airplanes/<aircraft>, as given; its path.
  std::string Aircraft(const std::string& aircraft, const std::string& config) const;
  // panel.cfg in SimObjects/Airplanes/<aircraft>/<panel folder>; its path.
  std::string Panel(const std::string& aircraftAndFolder, const std::string& content) const;
  // An aircraft folder with one [fltsim.0] of this title and the panel.cfg
  // text in its panel folder (panel.<panelKey> when panelKey is given).
  std::filesystem::path AddAircraft(const std::string& folder, const std::string& title, const std::string& panelCfg,
                                    const std::string& panelKey = "") const;
  // Copies a module built for the tests (TestGauge, NoLinkage, or a path to
  // one) into Gauges/ under the given name.
  std::filesystem::path AddTestModule(const std::string& built, const std::string& as) const;
};

}  // namespace common::testing
