// The console's built-in commands as one table: what `help` lists, which
// argument counts each accepts, the reply to a wrong count, and the handler.
// Commands of a component are the component's (SimComponent::OnCommand).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Console;
class GaugeHost;
class Simulation;

// What one command line gives its handler.
struct CommandCall {
  Console& console;
  Simulation& simulation;
  GaugeHost& gauges;
  bool& quit;
  const std::vector<std::string>& words;  // the command word first
  std::string_view rest;                  // what follows the command word, as typed
  size_t Arguments() const { return words.size() - 1; }
};

// Argument counts as a set: bit n stands for n arguments.
using ArgumentCounts = uint32_t;
constexpr ArgumentCounts Counts(std::initializer_list<unsigned> counts) {
  ArgumentCounts set = 0;
  for (unsigned n : counts) set |= ArgumentCounts{1} << n;
  return set;
}
inline constexpr ArgumentCounts AnyCount = ~ArgumentCounts{0};

// The reply to a count outside the set.
enum class WrongCount {
  WrongArguments,  // "error: wrong arguments for 'NAME'; " and the help
  Usage,           // the command's usage error
};

struct ConsoleCommand {
  std::string_view name;
  std::string_view usage;  // as `help` lists it and usage errors repeat it; empty: not listed
  std::string_view note;   // in parentheses after a usage error; may be empty
  ArgumentCounts counts;
  WrongCount wrongCount;
  std::string (*handler)(const ConsoleCommand& command, CommandCall& call);

  bool Accepts(size_t arguments) const { return arguments < 32 ? (counts >> arguments) & 1 : counts == AnyCount; }
};

std::span<const ConsoleCommand> ConsoleCommands();
// Null for a name the table does not hold.
const ConsoleCommand* FindConsoleCommand(std::string_view name);

// "commands: status | pause | …", the built-in commands in table order.
const std::string& ConsoleCommandList();
// "error: usage: USAGE (NOTE)".
std::string UsageError(const ConsoleCommand& command);
// "error: wrong arguments for 'NAME'; " and the command list.
std::string WrongArgumentsError(const ConsoleCommand& command);

}  // namespace sim
