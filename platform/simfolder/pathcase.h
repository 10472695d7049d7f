// The simulator's folders come from a system whose file names ignore case,
// and its files write paths with backslashes; these find files as that
// system would. The simulator and the panel updater both resolve through here.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace simfolder {

// The entry of folder whose name equals name without ASCII case (the exact
// name first).
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder, std::string_view name);

// How ResolveNoCase reads a relative path's parts.
struct PathRules {
  // Blanks around each part are dropped ("Foo \ panel" is Foo/panel).
  bool trimParts = true;
  // ".." never climbs above the base (the simulator's panel aliases); when
  // false it is kept as written, as the file system takes it.
  bool stayInsideBase = true;
};

// base joined with a relative path written with '/' or '\', each part found
// without case. Null when a part is missing or ".." breaks the rules.
std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& base, std::string_view relative,
                                                   PathRules rules = {});

}  // namespace simfolder
