// The updater's one way of reading its files: the profile reader with the
// "-NOTD-" default and a 99-character buffer, so values are cut at 98
// characters as the simulator's own tools cut them.
#pragma once

#include <optional>
#include <string>

namespace panelupdater {

std::optional<std::string> ReadKey(const std::string& path, const std::string& section, const std::string& key);

}  // namespace panelupdater
