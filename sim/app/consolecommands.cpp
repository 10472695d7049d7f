#include "sim/app/consolecommands.h"

#include <cmath>
#include <cstring>

#include "common/numberparse.h"
#include "sim/app/console.h"
#include "sim/app/consoletext.h"
#include "sim/core/simulation.h"
#include "sim/host/keyboardhooks.h"
#include "sim/loader/gaugehost.h"

namespace sim {

namespace {

std::string Status(const ConsoleCommand&, CommandCall& call) { return call.console.StatusLine(); }

std::string PauseOrResume(const ConsoleCommand& command, CommandCall& call) {
  const bool pause = command.name == "pause";
  call.simulation.SetPaused(pause);
  return Format("%s at %.2fs", pause ? "paused" : "running", call.simulation.TimeSeconds());
}

std::string Pos(const ConsoleCommand& command, CommandCall& call) {
  AircraftState& aircraft = call.simulation.Aircraft();
  const std::vector<std::string>& words = call.words;
  double lat = 0, lon = 0, alt = aircraft.altitudeFt;
  if (!common::ParseDouble(words[1], lat) || !common::ParseDouble(words[2], lon) ||
      (call.Arguments() == 3 && !common::ParseDouble(words[3], alt)) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
    return UsageError(command);
  }
  aircraft.latitudeDeg = lat;
  aircraft.longitudeDeg = lon;
  aircraft.altitudeFt = alt;
  return "pos " + PositionText(aircraft);
}

std::string Ground(const ConsoleCommand& command, CommandCall& call) {
  const std::string& state = call.words[1];
  if (state != "on" && state != "off") return UsageError(command);
  AircraftState& aircraft = call.simulation.Aircraft();
  aircraft.onGround = state == "on";
  return aircraft.onGround ? "on ground" : "airborne";
}

// Titles have blanks, so the whole rest of the line is the title.
std::string Load(const ConsoleCommand& command, CommandCall& call) {
  if (call.rest.empty()) return UsageError(command);
  return call.console.LoadAircraft(call.rest);
}

std::string Unload(const ConsoleCommand&, CommandCall& call) {
  if (!call.gauges.Loaded()) return "error: no aircraft loaded";
  const std::string title = call.gauges.Title();
  call.gauges.Unload();
  return "unloaded '" + title + "'";
}

std::string Vars(const ConsoleCommand&, CommandCall& call) {
  if (call.simulation.NamedVars().empty()) return "no named variables";
  std::string text;
  for (const auto& [name, value] : call.simulation.NamedVars()) {
    text += (text.empty() ? "" : " ") + name + "=" + VariableText(value);
  }
  return text;
}

std::string Var(const ConsoleCommand& command, CommandCall& call) {
  const std::vector<std::string>& words = call.words;
  double value = 0;
  if (call.Arguments() == 2 && !common::ParseDouble(words[2], value)) return UsageError(command);
  const int32_t id = call.simulation.NamedVarId(words[1]);
  if (call.Arguments() == 2) call.simulation.SetNamedVar(id, value);
  return words[1] + "=" + VariableText(call.simulation.NamedVar(id));
}

// The usage note names the last offset a 32-bit value fits at.
constexpr size_t LastSharedOffset = Simulation::SharedRecordBytes - sizeof(int32_t);
static_assert(LastSharedOffset == 252, "the shared usage note says 0..252");

std::string Shared(const ConsoleCommand& command, CommandCall& call) {
  const std::vector<std::string>& words = call.words;
  uint32_t offset = 0;
  int32_t value = 0;
  if (call.Arguments() == 3 && (!common::ParseDecimalOrHex(words[2], offset) ||
                                !common::ParseDecimalOrHex(words[3], value) || offset > LastSharedOffset)) {
    return UsageError(command);
  }
  uint8_t* record = call.simulation.SharedRecord(words[1]);
  if (call.Arguments() == 1) {
    return Format("shared '%s': %zu bytes published", words[1].c_str(), Simulation::SharedRecordBytes);
  }
  std::memcpy(record + offset, &value, sizeof value);
  return Format("shared '%s' +%u = %d", words[1].c_str(), offset, value);
}

std::string Key(const ConsoleCommand& command, CommandCall& call) {
  uint32_t virtualKey = 0;
  if (!common::ParseDecimalOrHex(call.words[1], virtualKey) || virtualKey == 0 || virtualKey > 0xFE) {
    return UsageError(command);
  }
  const KeyDelivery delivery = DeliverKey(virtualKey);
  if (delivery.downSwallowed && delivery.upSwallowed) return Format("key 0x%02X: taken by a keyboard hook", virtualKey);
  if (!delivery.downSwallowed && !delivery.upSwallowed) return Format("key 0x%02X: reached the simulator", virtualKey);
  return Format("key 0x%02X: down %s, up %s", virtualKey,
                delivery.downSwallowed ? "taken by a keyboard hook" : "reached the simulator",
                delivery.upSwallowed ? "taken by a keyboard hook" : "reached the simulator");
}

std::string Quit(const ConsoleCommand&, CommandCall& call) {
  call.quit = true;
  return "quitting";
}

// `help` adds each component's commands after the built-in ones.
std::string Help(const ConsoleCommand&, CommandCall& call) {
  std::string text = ConsoleCommandList();
  for (const auto& component : call.simulation.Components()) component->AppendHelp(text);
  return text;
}

using enum WrongCount;
constexpr ArgumentCounts None = Counts({0});

// In the order `help` lists them.
constexpr ConsoleCommand Commands[] = {
    {"status", "status", "", None, WrongArguments, &Status},
    {"pause", "pause", "", None, WrongArguments, &PauseOrResume},
    {"resume", "resume", "", None, WrongArguments, &PauseOrResume},
    {"pos", "pos LAT LON [ALT_FT]", "degrees, north and east positive", Counts({2, 3}), Usage, &Pos},
    {"ground", "ground on|off", "", Counts({1}), Usage, &Ground},
    {"load", "load TITLE", "", AnyCount, Usage, &Load},
    {"unload", "unload", "", None, WrongArguments, &Unload},
    {"vars", "vars", "", None, WrongArguments, &Vars},
    {"var", "var NAME [VALUE]", "", Counts({1, 2}), WrongArguments, &Var},
    {"shared", "shared NAME [OFFSET VALUE]", "32-bit value at byte offset 0..252", Counts({1, 3}), WrongArguments,
     &Shared},
    {"key", "key VK", "virtual-key code 1..254, decimal or 0x hex", Counts({1}), WrongArguments, &Key},
    {"quit", "quit", "", None, WrongArguments, &Quit},
    {"help", "", "", AnyCount, WrongArguments, &Help},
};

}  // namespace

std::span<const ConsoleCommand> ConsoleCommands() { return Commands; }

const ConsoleCommand* FindConsoleCommand(std::string_view name) {
  for (const ConsoleCommand& command : Commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const std::string& ConsoleCommandList() {
  static const std::string list = [] {
    std::string text = "commands:";
    const char* separator = " ";
    for (const ConsoleCommand& command : Commands) {
      if (command.usage.empty()) continue;
      text += separator;
      text += command.usage;
      separator = " | ";
    }
    return text;
  }();
  return list;
}

std::string UsageError(const ConsoleCommand& command) {
  std::string text = "error: usage: " + std::string(command.usage);
  if (!command.note.empty()) text += " (" + std::string(command.note) + ")";
  return text;
}

std::string WrongArgumentsError(const ConsoleCommand& command) {
  return "error: wrong arguments for '" + std::string(command.name) + "'; " + ConsoleCommandList();
}

}  // namespace sim
