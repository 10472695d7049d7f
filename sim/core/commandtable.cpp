/*
 * Holds every console command as ConsoleCommand rows in one vector, with the console's own rows
 * kept as a counted prefix. A line is split into words, the first word is looked up, the argument
 * count is checked against the row's set, and the row's handler gets the words plus the untouched
 * remainder. Help lists every row, while unknown-command and wrong-count replies list only the
 * console prefix.
 */
#include "sim/core/commandtable.h"

#include <algorithm>

#include "common/text.h"

namespace sim {

// Spaces, tabs and carriage returns all separate words, so "  pause\r" gives just "pause" and a
// blank line gives no words.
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

std::string UsageError(const ConsoleCommand& command) {
  std::string text = "error: usage: " + std::string(command.usage);
  if (!command.note.empty()) text += " (" + std::string(command.note) + ")";
  return text;
}

// Each batch goes in at the front, so a later batch of console rows comes before an earlier one;
// consoleRows_ counts them all so that RemoveConsoleRows can erase exactly that prefix.
void CommandTable::AddConsoleRows(std::vector<ConsoleCommand> rows) {
  consoleRows_ += rows.size();
  rows_.insert(rows_.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void CommandTable::RemoveConsoleRows() {
  rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(consoleRows_));
  consoleRows_ = 0;
}

void CommandTable::Add(std::vector<ConsoleCommand> rows) {
  rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// A linear scan where the first match wins, so a console row hides a component row of the same
// name.
const ConsoleCommand* CommandTable::Find(std::string_view name) const {
  for (const ConsoleCommand& command : rows_) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string CommandTable::Execute(Simulation& simulation, const std::vector<std::string>& words,
                                  std::string_view rest) const {
  // words must hold at least one word; the line overload returns before this when a line is blank.
  const ConsoleCommand* command = Find(words[0]);
  if (!command) return "error: unknown command '" + words[0] + "'; " + ConsoleList();
  if (!command->Accepts(words.size() - 1)) return WrongCountReply(*command);
  return command->handler(*command, CommandCall{simulation, words, rest});
}

std::string CommandTable::Execute(Simulation& simulation, std::string_view line) const {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return {};
  // What follows the command word, as typed (aircraft titles have blanks).
  std::string_view rest = common::Trim(line);
  // The trimmed line starts with the command word, so dropping its length and trimming again
  // leaves the arguments with their inner blanks: "load  My Plane " gives "My Plane".
  rest = common::Trim(rest.substr(std::min(rest.size(), words[0].size())));
  return Execute(simulation, words, rest);
}

std::string CommandTable::List(size_t rowCount) const {
  std::string text = "commands:";
  const char* separator = " ";
  // Rows with an empty usage are skipped, and the separator changes only after the first listed
  // row, so the text has no leading bar.
  for (size_t i = 0; i < rowCount; ++i) {
    if (rows_[i].usage.empty()) continue;
    text += separator;
    text += rows_[i].usage;
    separator = " | ";
  }
  return text;
}

std::string CommandTable::Help() const { return List(rows_.size()); }

std::string CommandTable::ConsoleList() const { return List(consoleRows_); }

std::string CommandTable::WrongCountReply(const ConsoleCommand& command) const {
  switch (command.wrongCount) {
    case WrongCount::WrongArguments:
      return "error: wrong arguments for '" + std::string(command.name) + "'; " + ConsoleList();
    case WrongCount::Usage: return UsageError(command);
    case WrongCount::PlainUsage: return "usage: " + std::string(command.usage);
  }
  // Reached only for a value outside the enumerators.
  return UsageError(command);
}

}  // namespace sim
