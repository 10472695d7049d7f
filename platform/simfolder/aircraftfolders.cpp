/*
 * Walks a SimObjects folder two levels deep: the category folders, then the aircraft folders
 * inside each one. Each level's subfolders are listed and sorted by the caller's name order before
 * any are visited. A folder that cannot be opened yields no entries, because errors go into an
 * error_code rather than being thrown.
 */
#include "platform/simfolder/aircraftfolders.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace simfolder {

namespace {

std::vector<fs::path> SortedFolders(const fs::path& folder, const NameOrder& order) {
  std::vector<fs::path> folders;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_directory(error)) folders.push_back(entry.path());
  }
  // Only the last path component is compared, so the order depends on folder names alone.
  std::sort(folders.begin(), folders.end(),
            [&](const fs::path& a, const fs::path& b) { return order(a.filename().string(), b.filename().string()); });
  return folders;
}

}  // namespace

void ForEachAircraftFolder(const fs::path& simObjects, const NameOrder& order,
                           const std::function<bool(const fs::path& category, const fs::path& aircraft)>& visit) {
  for (const fs::path& category : SortedFolders(simObjects, order)) {
    for (const fs::path& aircraft : SortedFolders(category, order)) {
      // A true result ends the whole walk at once, skipping this category's remaining aircraft and
      // every later category.
      if (visit(category, aircraft)) return;
    }
  }
}

}  // namespace simfolder
