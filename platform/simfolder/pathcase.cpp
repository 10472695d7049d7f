/*
 * Resolves names against real folders, preferring an exact match and otherwise taking the first
 * directory entry that is equal ignoring case. ResolveNoCase walks a relative path one part at a
 * time, splitting at either slash, and PathRules decides trimming and how far ".." may climb.
 */
#include "platform/simfolder/pathcase.h"

#include <string>
#include <system_error>

#include "common/text.h"
#include "platform/winapi/profiletext.h"

namespace fs = std::filesystem;

namespace simfolder {

std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const fs::path exact = folder / fs::path(std::string(name));
  // The exact name is checked first so that a hit with the exact case needs no directory listing.
  if (fs::exists(exact, error)) return exact;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (winapi::EqualIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

std::optional<fs::path> ResolveNoCase(const fs::path& base, std::string_view relative, PathRules rules) {
  fs::path current = base;
  size_t start = 0;
  // The <= also visits the part after the last separator. Empty and "." parts are skipped, so
  // "a//b\" resolves like "a/b".
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (rules.trimParts) part = common::Trim(part);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!rules.stayInsideBase) {
        std::error_code error;
        // Here ".." is appended rather than collapsed, once the parent exists.
        if (!fs::exists(current / "..", error)) return std::nullopt;
        current /= "..";
        continue;
      }
      // An alias may name a sibling ("..\Other\panel"), but never anything
      // above the base it is resolved against.
      if (current == base) return std::nullopt;
      // The comparison is of paths as built, so "x\..\y" returns to the base and continues.
      current = current.parent_path();
      continue;
    }
    auto next = FindNoCase(current, part);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

}  // namespace simfolder
