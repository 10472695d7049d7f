// The loaded aircraft: its gauge modules (each opened once) and one gauge
// instance per panel line, called with the service codes a simulator uses.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gauges/gauges.h"
#include "sim/loader/gaugemodule.h"
#include "sim/loader/panelgauges.h"

namespace sim {

// Each frame every instance hears these, in this order, as a real host calls
// a gauge several times per frame.
inline constexpr std::array<int32_t, 4> FrameServiceCodes = {GAUGE_SERVICE_PRE_UPDATE, GAUGE_SERVICE_POST_UPDATE,
                                                             GAUGE_SERVICE_PRE_DRAW, GAUGE_SERVICE_POST_DRAW};

struct GaugeInstance {
  // The instance's own copy of the module's header: the callback tells
  // instances apart by the header pointer it is given.
  GaugeHeader header;
  GaugeModule* module = nullptr;
  PanelGauge line;
};

class GaugeHost {
 public:
  GaugeHost() = default;
  ~GaugeHost();
  GaugeHost(const GaugeHost&) = delete;
  GaugeHost& operator=(const GaugeHost&) = delete;

  // Unloads any loaded aircraft, then loads the one with this title from
  // root. Problems go to errors, one line each; whatever can load does. False
  // when no panel could be read at all.
  bool Load(const std::filesystem::path& root, std::string_view title, std::vector<std::string>& errors);
  // Code 15 to every instance, then the modules are closed.
  void Unload();
  // One frame's service codes to every instance.
  void RunFrame();

  bool Loaded() const { return loaded_; }
  const std::string& Title() const { return title_; }
  const std::filesystem::path& PanelCfg() const { return panelCfg_; }
  size_t InstanceCount() const { return instances_.size(); }
  // Modules that opened; one that failed is not counted.
  size_t ModuleCount() const;
  const std::vector<std::unique_ptr<GaugeInstance>>& Instances() const { return instances_; }

 private:
  GaugeModule* ModuleFor(const std::filesystem::path& gaugesFolder, const PanelGauge& line,
                         const std::string& panelPath, std::vector<std::string>& errors);

  bool loaded_ = false;
  std::string title_;
  std::filesystem::path panelCfg_;
  // Modules named by lines, by lower-case name; null for one that failed, so
  // it is reported once per line but opened only once.
  std::map<std::string, std::unique_ptr<GaugeModule>> modules_;
  std::map<std::string, std::string> moduleErrors_;
  std::vector<std::unique_ptr<GaugeInstance>> instances_;
};

}  // namespace sim
