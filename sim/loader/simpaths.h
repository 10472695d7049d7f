// The simulator's folders come from a system whose file names ignore case,
// and panel files write paths with backslashes; these helpers find files as
// that system would.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sim {

// The entry of folder whose name equals name without case (exact name first).
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder, std::string_view name);

// base joined with a relative path written with '/' or '\', each part found
// without case. Null when a part is missing or the path leaves base by "..".
std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& base,
                                                   std::string_view relative);

}  // namespace sim
