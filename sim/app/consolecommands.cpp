/*
 * Defines the console's command handlers and the table rows that register them. Each handler
 * receives its row and the parsed call. Handlers read words[1] onward without checking how many
 * words there are, relying on the argument counts their rows declare. ConsoleRows binds the
 * status, load, unload and quit handlers to the console, the gauge host and the quit flag by
 * reference, so these must outlive the rows.
 */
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

std::string PauseOrResume(const ConsoleCommand& command, const CommandCall& call) {
  // One handler serves two rows, told apart by the row's name.
  const bool pause = command.name == "pause";
  call.simulation.SetPaused(pause);
  return Format("%s at %.2fs", pause ? "paused" : "running", call.simulation.TimeSeconds());
}

std::string Pos(const ConsoleCommand& command, const CommandCall& call) {
  AircraftState& aircraft = call.simulation.Aircraft();
  const std::vector<std::string>& words = call.words;
  // Altitude defaults to the current one, so "pos LAT LON" keeps the height.
  double lat = 0, lon = 0, alt = aircraft.altitudeFt;
  // Every value is checked before anything changes, so "pos 91 0" fails the latitude check,
  // returns the usage text, and leaves the aircraft where it was.
  if (!common::ParseDouble(words[1], lat) || !common::ParseDouble(words[2], lon) ||
      (call.Arguments() == 3 && !common::ParseDouble(words[3], alt)) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
    return UsageError(command);
  }
  aircraft.latitudeDeg = lat;
  aircraft.longitudeDeg = lon;
  aircraft.altitudeFt = alt;
  return "pos " + PositionText(aircraft);
}

std::string Ground(const ConsoleCommand& command, const CommandCall& call) {
  const std::string& state = call.words[1];
  if (state != "on" && state != "off") return UsageError(command);
  AircraftState& aircraft = call.simulation.Aircraft();
  aircraft.onGround = state == "on";
  return aircraft.onGround ? "on ground" : "airborne";
}

std::string Vars(const ConsoleCommand&, const CommandCall& call) {
  if (call.simulation.NamedVars().empty()) return "no named variables";
  std::string text;
  for (const auto& [name, value] : call.simulation.NamedVars()) {
    // The output is name=value pairs separated by single spaces.
    text += (text.empty() ? "" : " ") + name + "=" + VariableText(value);
  }
  return text;
}

std::string Var(const ConsoleCommand& command, const CommandCall& call) {
  const std::vector<std::string>& words = call.words;
  double value = 0;
  // The value is parsed before the name is looked up, so a bad number returns the usage text
  // without reaching NamedVarId.
  if (call.Arguments() == 2 && !common::ParseDouble(words[2], value)) return UsageError(command);
  const int32_t id = call.simulation.NamedVarId(words[1]);
  // A write happens only in the two-argument form; one argument just reads.
  if (call.Arguments() == 2) call.simulation.SetNamedVar(id, value);
  return words[1] + "=" + VariableText(call.simulation.NamedVar(id));
}

// The usage note names the last offset a 32-bit value fits at.
constexpr size_t LastSharedOffset = Simulation::SharedRecordBytes - sizeof(int32_t);
// Ties the usage text to the record size: 252 plus four bytes means a 256-byte record.
static_assert(LastSharedOffset == 252, "the shared usage note says 0..252");

std::string Shared(const ConsoleCommand& command, const CommandCall& call) {
  const std::vector<std::string>& words = call.words;
  uint32_t offset = 0;
  int32_t value = 0;
  // Requiring offset to be at most 252 keeps all four bytes of the value inside the record.
  if (call.Arguments() == 3 && (!common::ParseDecimalOrHex(words[2], offset) ||
                                !common::ParseDecimalOrHex(words[3], value) || offset > LastSharedOffset)) {
    return UsageError(command);
  }
  // The record is fetched in both forms; with one argument only its size is answered.
  uint8_t* record = call.simulation.SharedRecord(words[1]);
  if (call.Arguments() == 1) {
    return Format("shared '%s': %zu bytes published", words[1].c_str(), Simulation::SharedRecordBytes);
  }
  // memcpy is used because the offset may not be a multiple of four.
  std::memcpy(record + offset, &value, sizeof value);
  return Format("shared '%s' +%u = %d", words[1].c_str(), offset, value);
}

std::string Key(const ConsoleCommand& command, const CommandCall& call) {
  uint32_t virtualKey = 0;
  if (!common::ParseDecimalOrHex(call.words[1], virtualKey) || virtualKey == 0 || virtualKey > 0xFE) {
    return UsageError(command);
  }
  const KeyDelivery delivery = DeliverKey(virtualKey);
  // Down and up are described separately only when the hook treated them differently.
  if (delivery.downSwallowed && delivery.upSwallowed) return Format("key 0x%02X: taken by a keyboard hook", virtualKey);
  if (!delivery.downSwallowed && !delivery.upSwallowed) return Format("key 0x%02X: reached the simulator", virtualKey);
  return Format("key 0x%02X: down %s, up %s", virtualKey,
                delivery.downSwallowed ? "taken by a keyboard hook" : "reached the simulator",
                delivery.upSwallowed ? "taken by a keyboard hook" : "reached the simulator");
}

// `help` lists every row: the console's, then each component's.
std::string Help(const ConsoleCommand&, const CommandCall& call) { return call.simulation.Commands().Help(); }

}  // namespace

std::vector<ConsoleCommand> ConsoleRows(Console& console, GaugeHost& gauges, bool& quit) {
  using enum WrongCount;
  // Titles have blanks, so the whole rest of the line is the title.
  auto load = [&console](const ConsoleCommand& command, const CommandCall& call) {
    // The title is the whole rest of the line, so an empty rest gets the usage text.
    return call.rest.empty() ? UsageError(command) : console.LoadAircraft(call.rest);
  };
  auto unload = [&gauges](const ConsoleCommand&, const CommandCall&) -> std::string {
    if (!gauges.Loaded()) return "error: no aircraft loaded";
    // The title is copied first because the reply needs it after Unload.
    const std::string title = gauges.Title();
    gauges.Unload();
    return "unloaded '" + title + "'";
  };
  // The order of these rows is the order `help` lists them in.
  return {
      {"status", "status", "", NoArguments, WrongArguments,
       [&console](const ConsoleCommand&, const CommandCall&) { return console.StatusLine(); }},
      {"pause", "pause", "", NoArguments, WrongArguments, &PauseOrResume},
      {"resume", "resume", "", NoArguments, WrongArguments, &PauseOrResume},
      {"pos", "pos LAT LON [ALT_FT]", "degrees, north and east positive", Counts({2, 3}), Usage, &Pos},
      {"ground", "ground on|off", "", Counts({1}), Usage, &Ground},
      {"load", "load TITLE", "", AnyCount, Usage, load},
      {"unload", "unload", "", NoArguments, WrongArguments, unload},
      {"vars", "vars", "", NoArguments, WrongArguments, &Vars},
      {"var", "var NAME [VALUE]", "", Counts({1, 2}), WrongArguments, &Var},
      {"shared", "shared NAME [OFFSET VALUE]", "32-bit value at byte offset 0..252", Counts({1, 3}), WrongArguments,
       &Shared},
      {"key", "key VK", "virtual-key code 1..254, decimal or 0x hex", Counts({1}), WrongArguments, &Key},
      {"quit", "quit", "", NoArguments, WrongArguments,
       [&quit](const ConsoleCommand&, const CommandCall&) -> std::string {
         // This only sets the flag; the frame loop checks it and stops.
         quit = true;
         return "quitting";
       }},
      {"help", "", "", AnyCount, WrongArguments, &Help},
  };
}

}  // namespace sim
