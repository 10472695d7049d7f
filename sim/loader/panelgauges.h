// The gauge lines of a panel.cfg: every gaugeNN=Module!Gauge, x, y[, w, h]
// in the [WindowNN] (2D panel) and [VCockpitNN] (virtual cockpit) sections.
#pragma once

#include <string>
#include <vector>

#include "sim/loader/cfgfile.h"

namespace sim {

struct PanelGauge {
  std::string module;  // as written, without extension
  std::string gauge;
  std::string section;
  std::string key;
  int line = 0;
  int x = 0, y = 0, width = 0, height = 0;  // size 0: the gauge's own
};

// Malformed gauge lines are reported as "path:line: why" and skipped.
std::vector<PanelGauge> PanelGauges(const CfgFile& panel, std::vector<std::string>& errors);

}  // namespace sim
