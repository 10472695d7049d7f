#include "sim/app/console.h"

#include <algorithm>
#include <cstdarg>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/numberparse.h"
#include "common/text.h"
#include "sim/core/simulation.h"
#include "sim/host/keyboardhooks.h"
#include "sim/loader/cfgfile.h"
#include "sim/loader/gaugehost.h"

namespace sim {

namespace {

const char* kHelp =
    "commands: status | pause | resume | pos LAT LON [ALT_FT] | ground on|off | load TITLE | unload | "
    "vars | var NAME [VALUE] | shared NAME [OFFSET VALUE] | key VK | quit";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A named variable as a person reads it: integers exactly, a runway
// designation packed into the value's bytes ("16L" as 0x31 0x36 0x4C, then
// zeros) as its text, anything else with its significant digits.
std::string VariableText(double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  const auto designationChar = [](unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
  const bool packed = bytes[0] >= '0' && bytes[0] <= '9' &&
                      (bytes[1] == 0 ? bytes[2] == 0 : designationChar(bytes[1])) &&
                      (bytes[2] == 0 || designationChar(bytes[2])) &&
                      std::all_of(bytes + 3, bytes + sizeof bytes, [](unsigned char b) { return b == 0; });
  if (packed) return std::string(reinterpret_cast<const char*>(bytes), bytes[1] == 0 ? 1 : bytes[2] == 0 ? 2 : 3);
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) return Format("%.0f", value);
  return Format("%.10g", value);
}

std::string Position(const AircraftState& a) {
  return Format("%c%.4f %c%.4f %.0fft", a.latitudeDeg >= 0 ? 'N' : 'S', std::fabs(a.latitudeDeg),
                a.longitudeDeg >= 0 ? 'E' : 'W', std::fabs(a.longitudeDeg), a.altitudeFt);
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

Console::Console(Simulation& simulation, GaugeHost& gauges, std::filesystem::path root,
                 std::function<void(const std::string&)> report)
    : simulation_(simulation), gauges_(gauges), root_(std::move(root)), report_(std::move(report)) {}

std::string Console::Execute(std::string_view line) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return {};
  // What follows the command word, as typed (aircraft titles have blanks).
  std::string_view rest = common::Trim(line);
  rest = common::Trim(rest.substr(std::min(rest.size(), words[0].size())));
  if (words[0] != "quit") {
    for (const auto& component : simulation_.Components()) {
      std::string reply;
      if (component->OnCommand(simulation_, words, reply)) return reply;
    }
  }
  return Dispatch(words, rest);
}

std::string Console::LoadAircraft(std::string_view title) {
  std::vector<std::string> errors;
  const bool loaded = gauges_.Load(root_, title, errors);
  for (const std::string& error : errors) report_(error);
  if (!loaded) return "error: aircraft '" + std::string(title) + "' not loaded" + (errors.empty() ? "" : " (see above)");
  std::string reply = Format("loaded '%s': %zu gauge instance%s from %zu module%s", gauges_.Title().c_str(),
                             gauges_.InstanceCount(), gauges_.InstanceCount() == 1 ? "" : "s",
                             gauges_.ModuleCount(), gauges_.ModuleCount() == 1 ? "" : "s");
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
  text += "; pos " + Position(a) + (a.onGround ? " on ground" : " airborne");
  text += Format("; events %" PRIu64, simulation_.EventCount());
  if (!simulation_.RecentEvents().empty()) {
    text += " (last";
    const auto& events = simulation_.RecentEvents();
    const size_t shown = std::min<size_t>(events.size(), 4);
    for (size_t i = events.size() - shown; i < events.size(); ++i) {
      text += Format(" %d:0x%X", events[i].eventId, events[i].parameter);
    }
    text += ")";
  }
  for (const auto& component : simulation_.Components()) component->AppendStatus(simulation_, text);
  return text;
}

std::string Console::Dispatch(const std::vector<std::string>& words, std::string_view rest) {
  const std::string& command = words[0];
  const size_t arguments = words.size() - 1;
  AircraftState& aircraft = simulation_.Aircraft();

  if (command == "help") {
    std::string text = kHelp;
    for (const auto& component : simulation_.Components()) component->AppendHelp(text);
    return text;
  }
  if (command == "status" && arguments == 0) return StatusLine();
  if ((command == "pause" || command == "resume") && arguments == 0) {
    simulation_.SetPaused(command == "pause");
    return Format("%s at %.2fs", command == "pause" ? "paused" : "running", simulation_.TimeSeconds());
  }
  if (command == "quit" && arguments == 0) {
    quit_ = true;
    return "quitting";
  }
  if (command == "pos") {
    double lat = 0, lon = 0, alt = aircraft.altitudeFt;
    if ((arguments != 2 && arguments != 3) || !common::ParseDouble(words[1], lat) || !common::ParseDouble(words[2], lon) ||
        (arguments == 3 && !common::ParseDouble(words[3], alt)) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
      return "error: usage: pos LAT LON [ALT_FT] (degrees, north and east positive)";
    }
    aircraft.latitudeDeg = lat;
    aircraft.longitudeDeg = lon;
    aircraft.altitudeFt = alt;
    return "pos " + Position(aircraft);
  }
  if (command == "ground") {
    if (arguments != 1 || (words[1] != "on" && words[1] != "off")) return "error: usage: ground on|off";
    aircraft.onGround = words[1] == "on";
    return aircraft.onGround ? "on ground" : "airborne";
  }
  if (command == "load") {
    if (rest.empty()) return "error: usage: load TITLE";
    return LoadAircraft(rest);
  }
  if (command == "unload" && arguments == 0) {
    if (!gauges_.Loaded()) return "error: no aircraft loaded";
    const std::string title = gauges_.Title();
    gauges_.Unload();
    return "unloaded '" + title + "'";
  }
  if (command == "vars" && arguments == 0) {
    if (simulation_.NamedVars().empty()) return "no named variables";
    std::string text;
    for (const auto& [name, value] : simulation_.NamedVars()) {
      text += (text.empty() ? "" : " ") + name + "=" + VariableText(value);
    }
    return text;
  }
  if (command == "var" && (arguments == 1 || arguments == 2)) {
    double value = 0;
    if (arguments == 2 && !common::ParseDouble(words[2], value)) return "error: usage: var NAME [VALUE]";
    const int32_t id = simulation_.NamedVarId(words[1]);
    if (arguments == 2) simulation_.SetNamedVar(id, value);
    return words[1] + "=" + VariableText(simulation_.NamedVar(id));
  }
  if (command == "shared" && (arguments == 1 || arguments == 3)) {
    uint32_t offset = 0;
    int32_t value = 0;
    if (arguments == 3 && (!common::ParseDecimalOrHex(words[2], offset) || !common::ParseDecimalOrHex(words[3], value) ||
                           offset > Simulation::kSharedRecordBytes - sizeof value)) {
      return Format("error: usage: shared NAME [OFFSET VALUE] (32-bit value at byte offset 0..%zu)",
                    Simulation::kSharedRecordBytes - sizeof value);
    }
    uint8_t* record = simulation_.SharedRecord(words[1]);
    if (arguments == 1) return Format("shared '%s': %zu bytes published", words[1].c_str(), Simulation::kSharedRecordBytes);
    std::memcpy(record + offset, &value, sizeof value);
    return Format("shared '%s' +%u = %d", words[1].c_str(), offset, value);
  }
  if (command == "key" && arguments == 1) {
    uint32_t virtualKey = 0;
    if (!common::ParseDecimalOrHex(words[1], virtualKey) || virtualKey == 0 || virtualKey > 0xFE) {
      return "error: usage: key VK (virtual-key code 1..254, decimal or 0x hex)";
    }
    const KeyDelivery delivery = DeliverKey(virtualKey);
    if (delivery.downSwallowed && delivery.upSwallowed) return Format("key 0x%02X: taken by a keyboard hook", virtualKey);
    if (!delivery.downSwallowed && !delivery.upSwallowed) return Format("key 0x%02X: reached the simulator", virtualKey);
    return Format("key 0x%02X: down %s, up %s", virtualKey,
                  delivery.downSwallowed ? "taken by a keyboard hook" : "reached the simulator",
                  delivery.upSwallowed ? "taken by a keyboard hook" : "reached the simulator");
  }
  static const char* known[] = {"status", "pause", "resume", "quit", "unload", "vars", "var", "shared", "key"};
  for (const char* name : known) {
    if (command == name) return "error: wrong arguments for '" + command + "'; " + kHelp;
  }
  return "error: unknown command '" + command + "'; " + kHelp;
}

}  // namespace sim
