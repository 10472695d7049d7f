// Reader for the simulator's .cfg files (aircraft.cfg, panel.cfg): INI
// sections and key=value lines, with line numbers kept so that every
// complaint can name the line. Section and key names compare without case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace sim {

struct CfgEntry {
  std::string key;
  std::string value;  // trimmed; a trailing // or ; comment removed
  int line = 0;
};

struct CfgSection {
  std::string name;
  int line = 0;
  std::vector<CfgEntry> entries;

  const CfgEntry* Find(std::string_view key) const;
};

struct CfgFile {
  std::string path;
  std::vector<CfgSection> sections;

  const CfgSection* Find(std::string_view section) const;
};

// The file, or "path: cannot read: reason" when it cannot be read. Lines are
// read by the profile functions' rules; lines outside any section and lines
// without '=' are ignored, as the simulator does; quotes around a value are
// dropped.
common::Parsed<CfgFile> ReadCfgFile(const std::string& path);
CfgFile ParseCfgText(std::string_view text, const std::string& path);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace sim
