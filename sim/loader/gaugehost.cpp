/*
 * Loads one aircraft's gauges from its panel.cfg and drives them with the gauge service codes.
 * Load turns each gauge line into a GaugeInstance and gets each module from ModuleFor, which opens
 * a module name once and caches the module, or its failure, by lower-case name. Instances hear
 * GAUGE_SERVICE_LOADED only after every line is handled. RunFrame then sends them the frame codes,
 * and Unload sends GAUGE_SERVICE_UNLOADED; the destructor and each successful Load also run
 * Unload.
 */
#include "sim/loader/gaugehost.h"

#include <algorithm>
#include <cctype>

#include "common/problem.h"
#include "common/text.h"
#include "platform/simfolder/pathcase.h"
#include "sim/loader/aircraftpanel.h"
#include "sim/loader/cfgfile.h"

namespace fs = std::filesystem;

namespace sim {

GaugeHost::~GaugeHost() { Unload(); }

GaugeModule* GaugeHost::ModuleFor(const fs::path& gaugesFolder, const PanelGauge& line, const std::string& panelPath,
                                  std::vector<std::string>& errors) {
  // Lower-cased so that lines naming the module in different case share one cache entry and one
  // open.
  const std::string key = common::Lower(line.module);
  auto known = modules_.find(key);
  if (known == modules_.end()) {
    std::string error;
    std::unique_ptr<GaugeModule> module;
    // The name comes from a file the user may have downloaded: it may pick
    // a subfolder of Gauges, never a file outside it.
    const auto path = simfolder::ResolveNoCase(gaugesFolder, line.module + ".so");
    if (!path || !fs::is_regular_file(*path)) {
      error = "gauge module not found: " + (gaugesFolder / (line.module + ".so")).string();
    } else {
      module = GaugeModule::Open(*path, error);
      if (!module) error = path->string() + ": " + error;
    }
    // The error (empty on success) and a possibly null module are both stored, so a later line
    // naming a failed module gets its reason again without another open attempt.
    moduleErrors_[key] = error;
    known = modules_.emplace(key, std::move(module)).first;
  }
  if (!known->second) {
    const common::Problem problem{.path = panelPath, .line = size_t(line.line), .reason = moduleErrors_[key]};
    errors.push_back(problem.Text());
    return nullptr;
  }
  return known->second.get();
}

bool GaugeHost::Load(const fs::path& root, std::string_view title, std::vector<std::string>& errors) {
  // A title that names no aircraft, or a panel that cannot be read, leaves
  // the current aircraft flying.
  const auto aircraft = FindAircraftPanel(root, title, errors);
  if (!aircraft) return false;
  const auto panel = ReadCfgFile(aircraft->panelCfg.string());
  if (!panel) {
    errors.push_back(panel.problem().Text());
    return false;
  }
  // Unloading happens only after the panel has been read; from here Load returns true even if no
  // gauge line loads.
  Unload();
  loaded_ = true;
  title_ = aircraft->title;
  panelCfg_ = aircraft->panelCfg;

  // When no Gauges folder matches in any case, the exact-case path still gives the not-found
  // messages a full path.
  const auto gaugesFolder = simfolder::FindNoCase(root, "Gauges").value_or(root / "Gauges");
  for (const PanelGauge& line : PanelGauges(*panel, errors)) {
    GaugeModule* module = ModuleFor(gaugesFolder, line, panel->path, errors);
    if (!module) continue;
    GaugeHeader* header = module->FindGauge(line.gauge);
    if (!header) {
      const common::Problem problem{.path = panel->path,
                                    .line = size_t(line.line),
                                    .reason = "no gauge '" + line.gauge + "' in " + module->Path().string() +
                                              " (it has " + module->GaugeNames() + ")"};
      errors.push_back(problem.Text());
      continue;
    }
    // The header is copied, and the instance is held by pointer so that the copy's address, which
    // the callback receives, stays fixed as the vector grows.
    instances_.push_back(std::make_unique<GaugeInstance>(GaugeInstance{*header, module, line}));
  }
  for (auto& instance : instances_) {
    if (instance->header.callback) instance->header.callback(&instance->header, GAUGE_SERVICE_LOADED, 0);
  }
  return true;
}

size_t GaugeHost::ModuleCount() const {
  return static_cast<size_t>(
      std::count_if(modules_.begin(), modules_.end(), [](const auto& m) { return m.second != nullptr; }));
}

void GaugeHost::RunFrame() {
  // Each code goes to every instance before the next code, so all instances get PRE_UPDATE before
  // any of them gets POST_UPDATE.
  for (int32_t code : FrameServiceCodes) {
    for (auto& instance : instances_) {
      if (instance->header.callback) instance->header.callback(&instance->header, code, 0);
    }
  }
}

void GaugeHost::Unload() {
  for (auto& instance : instances_) {
    if (instance->header.callback) instance->header.callback(&instance->header, GAUGE_SERVICE_UNLOADED, 0);
  }
  // Instances are cleared before modules because the callbacks above and the header copies point
  // into the modules that are closed next.
  instances_.clear();
  modules_.clear();
  moduleErrors_.clear();
  loaded_ = false;
  title_.clear();
  panelCfg_.clear();
}

}  // namespace sim
