// The line structure of a profile (INI) file, kept as offsets into its bytes
// so an edit can change one line and copy every other byte as it was.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace winapi {

struct ProfileLine {
  enum class Kind { Blank, Comment, Section, Entry, Other };
  Kind kind = Kind::Blank;
  size_t start = 0;       // first byte of the line
  size_t contentEnd = 0;  // end of the text, before CR LF or LF
  size_t end = 0;         // after the line end
  std::string_view name;  // section name or key, trimmed
  size_t valueStart = 0;  // the trimmed value, as offsets (entries only)
  size_t valueEnd = 0;
};

// "[Window00]" opens a section, "gauge00=Module!Gauge, 0, 0" is an entry,
// a line starting with ';' is a comment. Values keep inline "//" text: the
// Windows reader does not strip it either.
std::vector<ProfileLine> ParseProfile(std::string_view text);

// Names compare with ASCII-only case folding: the files may be Latin-1.
using common::EqualIgnoringCase;

// The value as the Windows reader returns it: one pair of enclosing quotes
// (single or double) removed.
std::string_view EntryValue(std::string_view text, const ProfileLine& line);

// "\r\n" if the file's first line ends that way, else "\n".
std::string_view LineEnding(std::string_view text);

}  // namespace winapi
