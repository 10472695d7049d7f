// Simulator folders made in a temporary folder: fsx.exe and aircraft under
// SimObjects/<category>/<aircraft>/ with their aircraft.cfg and panel.cfg.
#pragma once

#include <string>

#include "common/testing/testfiles.h"

namespace panelupdater::testing {

using common::testing::ReadFileBytes;
using common::testing::SourcePath;

class SimFixture : public common::testing::TempFolder {
 public:
  SimFixture() { Write("sim/fsx.exe", ""); }

  std::string simulator() const { return File("sim"); }
  // Path of a file below the simulator folder.
  std::string SimFile(const std::string& relative) const { return File("sim/" + relative); }

  void Aircraft(const std::string& aircraft, const std::string& config) const {
    Write("sim/SimObjects/Airplanes/" + aircraft + "/aircraft.cfg", config);
  }
  std::string Panel(const std::string& aircraftAndFolder, const std::string& content) const {
    return Write("sim/SimObjects/Airplanes/" + aircraftAndFolder + "/panel.cfg", content);
  }
};

// A fltsim section with the three ui keys; extra lines go after them.
inline std::string FltSim(int n, const std::string& manufacturer, const std::string& model,
                          const std::string& variation, const std::string& extra = {}) {
  return "[fltsim." + std::to_string(n) + "]\r\ntitle=" + manufacturer + " " + model + " " + variation +
         "\r\nui_manufacturer=" + manufacturer + "\r\nui_type=" + model + "\r\nui_variation=" + variation + "\r\n" +
         extra + "\r\n";
}

}  // namespace panelupdater::testing
