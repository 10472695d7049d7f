// libFuzzer target for aircraft.cfg and panel.cfg as the simulator reads
// them: sections, entries, and the gauge lines of the panel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/loader/cfgfile.h"
#include "sim/loader/panelgauges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sim::CfgFile cfg = sim::ParseCfgText(text, "fuzz.cfg");
  for (const sim::CfgSection& section : cfg.sections) {
    for (const sim::CfgEntry& entry : section.entries) (void)section.Find(entry.key);
  }
  (void)cfg.Find("fltsim.0");
  std::vector<std::string> errors;
  (void)sim::PanelGauges(cfg, errors);
  return 0;
}
