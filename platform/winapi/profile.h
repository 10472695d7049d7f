// Profile (INI) files with the Windows semantics the configuration and panel
// files depend on: case-insensitive sections and keys, trimmed values, the
// default when absent, results cut to the caller's buffer. A write replaces
// one key's line (or appends it to its section) and keeps every other byte,
// comments and CRLF line ends included; it goes to a temporary file renamed
// over the original, so a crash never leaves half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace winapi {

// Copies the value (or the default) into out, cut to outSize - 1 characters
// and zero-terminated; returns the number of characters copied. As on
// Windows, key == nullptr lists the section's keys and section == nullptr the
// file's sections, each zero-terminated, the list ended by a second zero.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* out,
                                  uint32_t outSize, const char* path);
int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t defaultValue, const char* path);
// value == nullptr removes the key; key == nullptr removes the section.
// A new key goes after the last entry of its section, a new section at the
// end of the file; a new file gets LF line ends, an existing one keeps its
// own. False (errno set) when the file cannot be written or a name or value
// would break the line structure (a line break, '=' in a key, ']' in a
// section name).
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path);

// Sets several keys of one section in a single write, so a crash leaves
// either every new value or none; the same rules as one key each.
bool WriteProfileEntries(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries);

// Convenience for C++ callers: the whole value, or the default.
std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue = {});
// The whole value, or nothing when the key (or the file) is absent.
std::optional<std::string> ReadProfileValue(const std::string& path, const std::string& section,
                                            const std::string& key);

// While one lives, profile reads on its thread keep the last file parsed and
// use it again while the file's identity, size and modification time stay
// the same: for a run of reads of files nobody edits meanwhile, such as a
// library scan. (Outside one, every read reads the file.)
class ProfileReadCache {
 public:
  ProfileReadCache();
  ~ProfileReadCache();
  ProfileReadCache(const ProfileReadCache&) = delete;
  ProfileReadCache& operator=(const ProfileReadCache&) = delete;
};

}  // namespace winapi
