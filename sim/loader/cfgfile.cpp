/*
 * Parses aircraft.cfg-style text into sections of key/value entries, keeping line numbers and
 * following winapi::ParseProfile's line rules. Values lose trailing comments and surrounding
 * spaces. Find looks names up without regard to case and returns the first match, so a repeated
 * section or key is hidden behind the earlier one.
 */
#include "sim/loader/cfgfile.h"

#include "common/text.h"
#include "platform/winapi/profiletext.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// "gauge00=Module!Gauge, 1, 2 // comment": the simulator ignores what
// follows the fields, in either comment style.
std::string_view WithoutComment(std::string_view value) {
  // Cutting at both marks in turn ends the value at whichever comes first. For example, "a;b//c"
  // becomes "a;b" and then "a".
  const size_t slashes = value.find("//");
  if (slashes != std::string_view::npos) value = value.substr(0, slashes);
  const size_t semicolon = value.find(';');
  if (semicolon != std::string_view::npos) value = value.substr(0, semicolon);
  return value;
}

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && winapi::EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

const CfgEntry* CfgSection::Find(std::string_view key) const {
  for (const CfgEntry& entry : entries) {
    if (winapi::EqualIgnoringCase(entry.key, key)) return &entry;
  }
  return nullptr;
}

const CfgSection* CfgFile::Find(std::string_view section) const {
  for (const CfgSection& s : sections) {
    if (winapi::EqualIgnoringCase(s.name, section)) return &s;
  }
  return nullptr;
}

CfgFile ParseCfgText(std::string_view text, const std::string& path) {
  CfgFile file;
  file.path = path;
  // A byte-order mark would otherwise glue itself to the first section name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The same line rules as the profile functions, with line numbers kept.
  int lineNumber = 0;
  for (const winapi::ProfileLine& line : winapi::ParseProfile(text)) {
    // Counts from 1 for each line ParseProfile yields, and these numbers go into the problem
    // messages.
    ++lineNumber;
    if (line.kind == winapi::ProfileLine::Kind::Section) {
      file.sections.push_back({std::string(line.name), lineNumber, {}});
    } else if (line.kind == winapi::ProfileLine::Kind::Entry && !file.sections.empty()) {
      // The stored value is cut at its comment and trimmed. For example, "gauge00=Module!Gauge, 1
      // // x" stores "Module!Gauge, 1".
      file.sections.back().entries.push_back({std::string(line.name),
                                              std::string(common::Trim(WithoutComment(winapi::EntryValue(text, line)))),
                                              lineNumber});
    }
  }
  return file;
}

common::Parsed<CfgFile> ReadCfgFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The reason carries the strerror text of errno after the failed open.
  if (!in) return common::Problem{.path = path, .reason = std::string("cannot read: ") + std::strerror(errno)};
  std::ostringstream content;
  // Reads the whole file in binary mode, leaving line endings to ParseProfile's rules.
  content << in.rdbuf();
  return ParseCfgText(content.str(), path);
}

}  // namespace sim
