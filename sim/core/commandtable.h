// The console's commands as one table: the console's own rows first, then
// each component's as it is added to the simulation. Dispatch, `help` and the
// replies to a wrong argument count all read the rows, so a command is
// described once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Simulation;

// What one command line gives its handler.
struct CommandCall {
  Simulation& simulation;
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
inline constexpr ArgumentCounts NoArguments = Counts({0});

// The reply to a count outside the set.
enum class WrongCount {
  WrongArguments,  // "error: wrong arguments for 'NAME'; " and the console's own commands
  Usage,           // "error: usage: USAGE (NOTE)"
  PlainUsage,      // "usage: USAGE", without "error: " (the offset service has always answered so)
};

struct ConsoleCommand {
  using Handler = std::function<std::string(const ConsoleCommand& command, const CommandCall& call)>;

  std::string_view name;
  std::string_view usage;  // as `help` lists it and usage errors repeat it; empty: not listed
  std::string_view note;   // in parentheses after a usage error; may be empty
  ArgumentCounts counts;
  WrongCount wrongCount;
  Handler handler;

  bool Accepts(size_t arguments) const { return arguments < 32 ? (counts >> arguments) & 1 : counts == AnyCount; }
};

// "error: usage: USAGE (NOTE)".
std::string UsageError(const ConsoleCommand& command);

class CommandTable {
 public:
  // The console's own rows go before every component's.
  void AddConsoleRows(std::vector<ConsoleCommand> rows);
  void RemoveConsoleRows();
  void Add(std::vector<ConsoleCommand> rows);

  // Null for a name the table does not hold.
  const ConsoleCommand* Find(std::string_view name) const;

  // The answer to a command line split into words (at least one).
  std::string Execute(Simulation& simulation, const std::vector<std::string>& words, std::string_view rest) const;
  // The answer to a whole line; empty for a blank one.
  std::string Execute(Simulation& simulation, std::string_view line) const;

  // `help`: "commands: status | pause | …", every listed row in table order.
  std::string Help() const;

 private:
  std::string List(size_t rowCount) const;
  // The console's own commands only, as unknown and wrong-count replies
  // have always listed them.
  std::string ConsoleList() const;
  std::string WrongCountReply(const ConsoleCommand& command) const;

  std::vector<ConsoleCommand> rows_;
  size_t consoleRows_ = 0;
};

// The words of a console line, split at blanks and tabs.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace sim
