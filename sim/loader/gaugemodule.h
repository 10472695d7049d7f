// One gauge module (.so) opened from the Gauges folder: its ImportTable gets
// the host table before the module's init routine runs, its Linkage lists
// the gauges that panel lines name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gauges/gauges.h"

namespace sim {

class GaugeModule {
 public:
  // Null with the reason in error (dlopen's own text, or the missing record).
  static std::unique_ptr<GaugeModule> Open(const std::filesystem::path& path, std::string& error);
  // Runs the module's de-init routine, then closes it.
  ~GaugeModule();
  GaugeModule(const GaugeModule&) = delete;
  GaugeModule& operator=(const GaugeModule&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // By name, without case, as the simulator matches panel lines.
  GaugeHeader* FindGauge(std::string_view name) const;
  // "a", "b" for messages.
  std::string GaugeNames() const;

 private:
  GaugeModule(std::filesystem::path path, void* handle, LinkageRecord* linkage);

  std::filesystem::path path_;
  void* handle_;
  LinkageRecord* linkage_;
};

}  // namespace sim
