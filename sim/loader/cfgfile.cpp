#include "sim/loader/cfgfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// "gauge00=Module!Gauge, 1, 2 // comment": the simulator's files use both
// comment styles after values.
std::string_view WithoutComment(std::string_view value) {
  const size_t slashes = value.find("//");
  if (slashes != std::string_view::npos) value = value.substr(0, slashes);
  const size_t semicolon = value.find(';');
  if (semicolon != std::string_view::npos) value = value.substr(0, semicolon);
  return value;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

const CfgEntry* CfgSection::Find(std::string_view key) const {
  for (const CfgEntry& entry : entries) {
    if (EqualsNoCase(entry.key, key)) return &entry;
  }
  return nullptr;
}

const CfgSection* CfgFile::Find(std::string_view section) const {
  for (const CfgSection& s : sections) {
    if (EqualsNoCase(s.name, section)) return &s;
  }
  return nullptr;
}

CfgFile ParseCfgText(std::string_view text, const std::string& path) {
  CfgFile file;
  file.path = path;
  int lineNumber = 0;
  size_t start = 0;
  // A byte-order mark would otherwise glue itself to the first section name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    ++lineNumber;
    start = end + 1;
    if (line.empty() || line[0] == ';' || line.substr(0, 2) == "//") continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string_view::npos) continue;
      file.sections.push_back({std::string(Trimmed(line.substr(1, close - 1))), lineNumber, {}});
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || file.sections.empty()) continue;
    file.sections.back().entries.push_back({std::string(Trimmed(line.substr(0, equals))),
                                            std::string(Trimmed(WithoutComment(line.substr(equals + 1)))),
                                            lineNumber});
  }
  return file;
}

std::optional<CfgFile> ReadCfgFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return ParseCfgText(content.str(), path);
}

}  // namespace sim
