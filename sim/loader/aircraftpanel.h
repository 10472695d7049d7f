// Finds an aircraft by title in the simulator folder and the panel.cfg its
// panel key chooses, following panel aliases to the aircraft they name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct AircraftPanel {
  std::string title;
  std::filesystem::path aircraftFolder;
  std::filesystem::path aircraftCfg;
  std::filesystem::path panelCfg;  // after aliases
};

// Each problem is one line added to errors ("path:line: what"). Folders
// without aircraft.cfg are reported only when the title is not found, since
// they may be why.
std::optional<AircraftPanel> FindAircraftPanel(const std::filesystem::path& root, std::string_view title,
                                               std::vector<std::string>& errors);

}  // namespace sim
