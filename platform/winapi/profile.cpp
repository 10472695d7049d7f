/*
 * Reads and edits INI profile files behind the Windows-style profile calls and a few string
 * helpers. Reads go through LoadProfile, which parses a file into lines and keeps four parses per
 * thread. It hands a kept parse back only while a ProfileReadCache lives on that thread and the
 * file still matches. Section and key names match ignoring case, and the first match wins. Writes
 * reparse the current text and change only the bytes concerned. They replace the file through
 * WriteFileAtomically, and skip the write when nothing changed.
 */
#include "platform/winapi/profile.h"

#include <sys/stat.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/winapi/atomicfile.h"
#include "platform/winapi/profiletext.h"

namespace winapi {

namespace {

using Kind = ProfileLine::Kind;

// One kept parse: the text, its lines, and the file identity and change time that tell whether the
// disk still holds that text.
struct ParsedProfile {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  std::string text;
  std::vector<ProfileLine> lines;
};

// Counts the ProfileReadCache objects alive on this thread; a nonzero count lets kept parses be
// returned.
thread_local int cacheUsers = 0;

bool SameFile(const ParsedProfile& parsed, const char* path, const struct stat& info) {
  // Path, device, inode, size and modification time must all match. A file replaced by a rename
  // has a new inode, so it is read again.
  return parsed.path == path && parsed.device == info.st_dev && parsed.inode == info.st_ino &&
         parsed.size == info.st_size && parsed.modified.tv_sec == info.st_mtim.tv_sec &&
         parsed.modified.tv_nsec == info.st_mtim.tv_nsec;
}

// A scan alternates between an aircraft.cfg and its panel.cfg, so a few
// files are kept, the oldest replaced first.
const ParsedProfile* LoadProfile(const char* path) {
  constexpr size_t Kept = 4;
  thread_local ParsedProfile kept[Kept];
  thread_local size_t next = 0;
  struct stat info {};
  if (::stat(path, &info) != 0) return nullptr;
  if (cacheUsers > 0) {
    for (const ParsedProfile& parsed : kept) {
      if (SameFile(parsed, path, info)) return &parsed;
    }
  }
  // Slots are reused in turn, oldest first. The path is cleared before the read, so a failed read
  // leaves a slot that never matches.
  ParsedProfile& parsed = kept[next];
  next = (next + 1) % Kept;
  parsed.path.clear();
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return nullptr;
  parsed.text = std::move(*text);
  parsed.lines = ParseProfile(parsed.text);
  parsed.path = path;
  parsed.device = info.st_dev;
  parsed.inode = info.st_ino;
  parsed.size = info.st_size;
  parsed.modified = info.st_mtim;
  return &parsed;
}

// Copies text into out, cut to fit with its terminating zero.
uint32_t CopyCut(std::string_view text, char* out, uint32_t outSize) {
  if (out == nullptr || outSize == 0) return 0;
  // Example: "hello" into 4 bytes copies "hel" and the zero and returns 3.
  size_t count = text.size() < outSize - 1 ? text.size() : outSize - 1;
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return static_cast<uint32_t>(count);
}

// A zero-separated list ended by a second zero; when it does not fit, the
// last name is cut and the list still ends with two zeros.
uint32_t CopyList(const std::string& list, char* out, uint32_t outSize) {
  if (out == nullptr || outSize == 0) return 0;
  if (outSize == 1) {
    out[0] = '\0';
    return 0;
  }
  // Each name in the list already ends with a zero, so one more byte for the closing zero is all
  // it needs; an empty list still reads as two zeros.
  if (list.size() + 1 <= outSize) {
    std::memcpy(out, list.data(), list.size());
    out[list.size()] = '\0';
    if (list.empty() && outSize > 1) out[1] = '\0';
    return static_cast<uint32_t>(list.size());
  }
  // Example: "ab\0cd\0" into 6 bytes copies "ab\0c" and then two zeros. That gives the names ab
  // and c, and 4 is returned.
  std::memcpy(out, list.data(), outSize - 2);
  out[outSize - 2] = '\0';
  out[outSize - 1] = '\0';
  return outSize - 2;
}

// Sections sharing the name are searched in file order, and the first matching key wins.
std::optional<std::string_view> FindValue(std::string_view text, const std::vector<ProfileLine>& lines,
                                          std::string_view section, std::string_view key) {
  bool inSection = false;
  for (const ProfileLine& line : lines) {
    if (line.kind == Kind::Section) {
      inSection = EqualIgnoringCase(line.name, section);
    } else if (inSection && line.kind == Kind::Entry && EqualIgnoringCase(line.name, key)) {
      return EntryValue(text, line);
    }
  }
  return std::nullopt;
}

// A name repeated in another case is listed once, with the spelling of its first header.
std::string ListSections(const std::vector<ProfileLine>& lines) {
  std::string list;
  std::vector<std::string_view> seen;
  for (const ProfileLine& line : lines) {
    if (line.kind != Kind::Section) continue;
    bool known = false;
    for (std::string_view name : seen) known = known || EqualIgnoringCase(name, line.name);
    if (known) continue;
    seen.push_back(line.name);
    list.append(line.name).push_back('\0');
  }
  return list;
}

// Keys of every section with that name are listed in file order, repeats included.
std::string ListKeys(const std::vector<ProfileLine>& lines, std::string_view section) {
  std::string list;
  bool inSection = false;
  for (const ProfileLine& line : lines) {
    if (line.kind == Kind::Section) {
      inSection = EqualIgnoringCase(line.name, section);
    } else if (inSection && line.kind == Kind::Entry) {
      list.append(line.name).push_back('\0');
    }
  }
  return list;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A section may hold no line break or ']'. A given key must be nonempty, hold no line break or
// '=', and not start as a header or comment line does. A given value may hold no line break. A
// null key or value is a removal and skips its check.
bool ValidNames(const char* section, const char* key, const char* value) {
  std::string_view s = section;
  if (HasLineBreak(s) || s.find(']') != std::string_view::npos) return false;
  if (key != nullptr) {
    std::string_view k = key;
    if (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos) return false;
    if (k.front() == '[' || k.front() == ';') return false;
  }
  return value == nullptr || !HasLineBreak(value);
}

// The edited file: every line but the changed one copied byte for byte.
std::string SetEntry(const std::string& text, const std::vector<ProfileLine>& lines, std::string_view section,
                     std::string_view key, std::string_view value) {
  // New lines use the ending LineEnding finds in the text.
  std::string_view eol = LineEnding(text);
  bool inSection = false;
  bool inFirstSection = false;
  const ProfileLine* insertAfter = nullptr;  // header or last entry of the first such section
  for (const ProfileLine& line : lines) {
    if (line.kind == Kind::Section) {
      inSection = EqualIgnoringCase(line.name, section);
      // Only the first section with the name takes a new key, but a later one is still searched
      // for an existing key.
      inFirstSection = inSection && insertAfter == nullptr;
      if (inFirstSection) insertAfter = &line;
    } else if (inSection && line.kind == Kind::Entry) {
      if (EqualIgnoringCase(line.name, key)) {
        // An existing key keeps its line; only the bytes from valueStart to valueEnd are replaced.
        return text.substr(0, line.valueStart) + std::string(value) + text.substr(line.valueEnd);
      }
      if (inFirstSection) insertAfter = &line;
    }
  }
  std::string entry = std::string(key) + "=" + std::string(value) + std::string(eol);
  if (insertAfter != nullptr) {
    std::string edited = text.substr(0, insertAfter->end);
    // Example: "[a]\nx=1" with no final line end, setting y to 2, gives "[a]\nx=1", the ending,
    // then "y=2" and the ending.
    if (insertAfter->end == insertAfter->contentEnd) edited += eol;  // last line had no line end
    return edited + entry + text.substr(insertAfter->end);
  }
  std::string edited = text;
  if (!edited.empty() && edited.back() != '\n') edited += eol;
  // A new section goes at the end of the file. It is put after a blank line unless the last line
  // is already blank.
  if (!lines.empty() && lines.back().kind != Kind::Blank) edited += eol;
  return edited + "[" + std::string(section) + "]" + std::string(eol) + entry;
}

std::string RemoveLines(const std::string& text, const std::vector<ProfileLine>& lines, std::string_view section,
                        const char* key) {
  std::string edited;
  bool inSection = false;
  for (const ProfileLine& line : lines) {
    if (line.kind == Kind::Section) inSection = EqualIgnoringCase(line.name, section);
    // With no key, the header and every line up to the next header are dropped. With a key, each
    // matching entry in each section of that name is dropped.
    bool drop = inSection && (key == nullptr || (line.kind == Kind::Entry && EqualIgnoringCase(line.name, key)));
    if (!drop) edited.append(text, line.start, line.end - line.start);
  }
  return edited;
}

}  // namespace

// A scope, not a store: while it lives, it only lets LoadProfile return kept parses on this
// thread.
ProfileReadCache::ProfileReadCache() { ++cacheUsers; }
ProfileReadCache::~ProfileReadCache() { --cacheUsers; }

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* out,
                                  uint32_t outSize, const char* path) {
  std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  const ParsedProfile* file = path != nullptr ? LoadProfile(path) : nullptr;
  if (file == nullptr) {
    // With no file, a list request gives an empty list and a value request gives the default, its
    // trailing blanks dropped.
    if (section == nullptr || key == nullptr) return CopyList({}, out, outSize);
    return CopyCut(fallback, out, outSize);
  }
  // A null section lists the section names and a null key lists the keys. The count returned
  // leaves out the final closing zero.
  if (section == nullptr) return CopyList(ListSections(file->lines), out, outSize);
  if (key == nullptr) return CopyList(ListKeys(file->lines, section), out, outSize);
  std::optional<std::string_view> value = FindValue(file->text, file->lines, section, key);
  return CopyCut(value ? *value : fallback, out, outSize);
}

int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t defaultValue, const char* path) {
  if (section == nullptr || key == nullptr || path == nullptr) return defaultValue;
  std::optional<std::string> value = ReadProfileValue(path, section, key);
  if (!value) return defaultValue;
  // Leading digits count, as on Windows: "12px" is 12, "px" is 0.
  const char* first = value->data();
  const char* last = first + value->size();
  // from_chars takes no '+', so it is stepped over here.
  if (first != last && *first == '+') ++first;
  int64_t number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // Past the 64-bit range, the sign picks the 32-bit limit, as with "-99999999999999999999".
  if (error == std::errc::result_out_of_range) {
    return (first != last && *first == '-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  }
  // A value with no leading digits, an empty one included, reads as 0.
  if (error != std::errc{}) return 0;
  if (number < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  // Values that fit 64 but not 32 bits are clamped, so 3000000000 gives 2147483647.
  if (number > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(number);
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path) {
  if (section == nullptr || path == nullptr || !ValidNames(section, key, value)) {
    errno = EINVAL;
    return false;
  }
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    // Only a missing file counts as empty; any other read failure returns false with the read's
    // errno.
    if (errno != ENOENT) return false;
    // Removing from a file that is not there succeeds without creating it.
    if (key == nullptr || value == nullptr) return true;  // nothing to remove
    text.emplace();
  }
  std::vector<ProfileLine> lines = ParseProfile(*text);
  std::string edited = (key == nullptr || value == nullptr) ? RemoveLines(*text, lines, section, key)
                                                            : SetEntry(*text, lines, section, key, value);
  // An edit that changes no byte writes nothing, so the file and its time stay as they were.
  if (edited == *text) return true;
  return WriteFileAtomically(path, edited);
}

bool WriteProfileEntries(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
  // Every entry is checked before any change, so one invalid entry leaves the file untouched.
  for (const auto& [key, value] : entries) {
    if (!ValidNames(section.c_str(), key.c_str(), value.c_str())) {
      errno = EINVAL;
      return false;
    }
  }
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    if (errno != ENOENT) return false;
    text.emplace();
  }
  std::string edited = *text;
  // Each entry is applied to the reparsed text that the previous one produced, so a key given
  // twice ends with its last value. One atomic write then follows.
  for (const auto& [key, value] : entries) edited = SetEntry(edited, ParseProfile(edited), section, key, value);
  if (edited == *text) return true;
  return WriteFileAtomically(path, edited);
}

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
  // The default stands only for a missing file or key; a present empty value comes back empty.
  return ReadProfileValue(path, section, key).value_or(defaultValue);
}

std::optional<std::string> ReadProfileValue(const std::string& path, const std::string& section,
                                            const std::string& key) {
  const ParsedProfile* file = LoadProfile(path.c_str());
  if (file == nullptr) return std::nullopt;
  std::optional<std::string_view> value = FindValue(file->text, file->lines, section, key);
  if (!value) return std::nullopt;
  // Copied, because the view points into a thread-local slot that later loads on this thread
  // replace.
  return std::string(*value);
}

}  // namespace winapi
