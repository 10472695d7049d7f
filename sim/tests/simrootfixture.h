// A throw-away simulator folder for tests: aircraft folders written from
// small texts, and the test gauge modules copied into Gauges/.
#pragma once

#include <filesystem>
#include <string>

#include "common/testing/testfiles.h"

namespace sim::test {

using common::testing::BuildPath;

class TempSimRoot {
 public:
  TempSimRoot() { std::filesystem::create_directories(Path() / "Gauges"); }

  const std::filesystem::path& Path() const { return folder_.Path(); }

  // Copies a module built for the tests (TestGauge, NoLinkage) into Gauges/
  // under the given name.
  std::filesystem::path AddTestModule(const std::string& built, const std::string& as) {
    const auto target = Path() / "Gauges" / (as + ".so");
    std::filesystem::copy_file(BuildPath("tests/gauges") / (built + ".so"), target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
  }

  // An aircraft folder with one [fltsim.0] of this title and the panel.cfg
  // text in its panel folder (panel.<panelKey> when panelKey is given).
  std::filesystem::path AddAircraft(const std::string& folder, const std::string& title, const std::string& panelCfg,
                                    const std::string& panelKey = "") {
    const auto aircraft = Path() / "SimObjects" / "Airplanes" / folder;
    common::testing::WriteFileBytes(aircraft / "aircraft.cfg",
                                    "[fltsim.0]\ntitle=" + title + "\npanel=" + panelKey +
                                        "\nui_manufacturer=\"Test\"\n\n[General]\nCategory=airplane\n");
    common::testing::WriteFileBytes(aircraft / (panelKey.empty() ? "panel" : "panel." + panelKey) / "panel.cfg",
                                    panelCfg);
    return aircraft;
  }

 private:
  common::testing::TempFolder folder_;
};

}  // namespace sim::test
