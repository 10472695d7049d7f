/*
 * Resolves a relative path under a folder one component at a time. Each component takes the exact
 * name when it exists and otherwise the first directory entry equal to it ignoring case. Empty and
 * "." components are skipped.
 */
#include "panelupdater/core/pathcase.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/winapi/profiletext.h"

namespace panelupdater {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (winapi::EqualIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string FindPathIgnoringCase(const std::string& folder, const std::string& relative) {
  std::string path = folder;
  size_t pos = 0;
  // Uses <= so the text after the last separator is still processed; an empty relative leaves only
  // folder.
  while (pos <= relative.size()) {
    size_t separator = relative.find_first_of("/\\", pos);
    if (separator == std::string::npos) separator = relative.size();
    std::string component = relative.substr(pos, separator - pos);
    pos = separator + 1;
    if (component.empty() || component == ".") continue;
    std::string exact = path + "/" + component;
    // An exact match avoids reading the directory at all.
    if (Exists(exact)) {
      path = exact;
      continue;
    }
    // ".." is never matched by scanning; it passes only through the exact check above.
    std::string name = component == ".." ? std::string{} : FindEntryIgnoringCase(path, component);
    if (name.empty()) return {};
    path += "/" + name;
  }
  return Exists(path) ? path : std::string{};
}

}  // namespace panelupdater
