/*
 * Binds the console to one simulation. The constructor installs the rows from ConsoleRows, which
 * refer to this object, the gauge host and quit_, and the destructor removes them again, so the
 * table never keeps rows whose captures are gone. Execute hands each line to the command table.
 * LoadAircraft and StatusLine do the work behind the load and status rows.
 */
#include "sim/app/console.h"

#include <algorithm>
#include <cinttypes>

#include "sim/app/consolecommands.h"
#include "sim/app/consoletext.h"
#include "sim/core/simulation.h"
#include "sim/loader/gaugehost.h"

namespace sim {

Console::Console(Simulation& simulation, GaugeHost& gauges, std::filesystem::path root,
                 std::function<void(const std::string&)> report)
    : simulation_(simulation), gauges_(gauges), root_(std::move(root)), report_(std::move(report)) {
  // quit_ is passed by reference, so the quit row sets the flag that QuitRequested reads.
  simulation_.Commands().AddConsoleRows(ConsoleRows(*this, gauges_, quit_));
}

Console::~Console() { simulation_.Commands().RemoveConsoleRows(); }

std::string Console::Execute(std::string_view line) { return simulation_.Commands().Execute(simulation_, line); }

std::string Console::LoadAircraft(std::string_view title) {
  std::vector<std::string> errors;
  const bool loaded = gauges_.Load(root_, title, errors);
  // Loader problems are reported even when the load succeeds.
  for (const std::string& error : errors) report_(error);
  if (!loaded)
    return "error: aircraft '" + std::string(title) + "' not loaded" + (errors.empty() ? "" : " (see above)");
  std::string reply =
      Format("loaded '%s': %zu gauge instance%s from %zu module%s", gauges_.Title().c_str(), gauges_.InstanceCount(),
             gauges_.InstanceCount() == 1 ? "" : "s", gauges_.ModuleCount(), gauges_.ModuleCount() == 1 ? "" : "s");
  if (!errors.empty()) reply += Format(", %zu problem%s (see above)", errors.size(), errors.size() == 1 ? "" : "s");
  return reply;
}

std::string Console::StatusLine() const {
  const AircraftState& a = simulation_.Aircraft();
  std::string text = Format("time %.2fs %s frame %" PRIu64, simulation_.TimeSeconds(),
                            simulation_.Paused() ? "paused" : "running", simulation_.FrameCount());
  text += gauges_.Loaded() ? Format("; aircraft '%s' %zu gauges %zu modules", gauges_.Title().c_str(),
                                    gauges_.InstanceCount(), gauges_.ModuleCount())
                           : std::string("; no aircraft");
  text += "; pos " + PositionText(a) + (a.onGround ? " on ground" : " airborne");
  text += Format("; events %" PRIu64, simulation_.EventCount());
  if (!simulation_.RecentEvents().empty()) {
    text += " (last";
    const auto& events = simulation_.RecentEvents();
    // At most the last four events are shown; with 10 events, i runs from 6 to 9.
    const size_t shown = std::min<size_t>(events.size(), 4);
    for (size_t i = events.size() - shown; i < events.size(); ++i) {
      text += Format(" %d:0x%X", events[i].eventId, events[i].parameter);
    }
    text += ")";
  }
  // Each component appends its own part to the end of the line.
  for (const auto& component : simulation_.Components()) component->AppendStatus(simulation_, text);
  return text;
}

}  // namespace sim
