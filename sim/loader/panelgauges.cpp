/*
 * Picks the gauge lines out of a parsed panel.cfg. PanelGauges keeps sections named window or
 * vcockpit followed by digits, and within them keys named gauge followed by digits. It splits each
 * value at commas, splits the first part at '!', and reads up to four integers. A line that fails
 * any of these steps is reported through refuse and skipped.
 */
#include "sim/loader/panelgauges.h"
#include "common/numberparse.h"
#include "common/problem.h"
#include "common/text.h"

#include <cctype>

namespace sim {

namespace {

// Needs at least one character after the prefix, and all of them digits: "Window01" passes, while
// "Window" and "Window1a" do not.
bool EndsWithDigits(std::string_view text, std::string_view prefix) {
  if (!StartsWithNoCase(text, prefix) || text.size() == prefix.size()) return false;
  for (char c : text.substr(prefix.size())) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsPanelSection(std::string_view name) {
  return EndsWithDigits(name, "window") || EndsWithDigits(name, "vcockpit");
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // Always yields at least one part, an empty one for empty text, so parts[0] below exists;
    // "a,,5" gives "a", "" and "5".
    parts.push_back(common::Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::vector<PanelGauge> PanelGauges(const CfgFile& panel, std::vector<std::string>& errors) {
  std::vector<PanelGauge> gauges;
  for (const CfgSection& section : panel.sections) {
    if (!IsPanelSection(section.name)) continue;
    for (const CfgEntry& entry : section.entries) {
      if (!EndsWithDigits(entry.key, "gauge")) continue;
      const auto refuse = [&] {
        const common::Problem problem{
            .path = panel.path,
            .line = size_t(entry.line),
            .reason = "expected " + entry.key + "=Module!Gauge, x, y[, w, h], got '" + entry.value + "'"};
        errors.push_back(problem.Text());
      };
      const auto parts = SplitCommas(entry.value);
      const std::string_view name = parts[0];
      const size_t bang = name.find('!');
      // Refuses "MG" (no '!'), "!G" and "M!", since both the module and the gauge must be
      // non-empty.
      if (bang == std::string_view::npos || bang == 0 || bang + 1 == name.size()) {
        refuse();
        continue;
      }
      PanelGauge gauge{std::string(common::Trim(name.substr(0, bang))),
                       std::string(common::Trim(name.substr(bang + 1))), section.name, entry.key, entry.line};
      int* const numbers[] = {&gauge.x, &gauge.y, &gauge.width, &gauge.height};
      bool good = parts.size() >= 3;
      // Parts past the fifth are ignored. "M!G, 10, 20, 30" sets width to 30 and leaves height at
      // 0, while any part that does not parse refuses the line.
      for (size_t i = 1; good && i < parts.size() && i <= 4; ++i)
        good = common::ParseInteger(parts[i], *numbers[i - 1]);
      if (!good) {
        refuse();
        continue;
      }
      gauges.push_back(std::move(gauge));
    }
  }
  return gauges;
}

}  // namespace sim
