/*
 * Finds the per-user folders from the environment first, then from the account database and the
 * XDG user-dirs file. Every lookup is recomputed on each call. Each gives an empty string when no
 * home can be found. Only EnsureFolder creates anything.
 */
#include "platform/winapi/knownfolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/winapi/atomicfile.h"

namespace winapi {

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // HOME counts only when it is absolute; otherwise the account database's home is used, and the
  // result is empty when that fails too.
  if (home != nullptr && home[0] == '/') return home;
  const passwd* user = ::getpwuid(::getuid());
  return (user != nullptr && user->pw_dir != nullptr) ? user->pw_dir : "";
}

// XDG says a relative value is to be ignored.
std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.config";
}

// A user-dirs.dirs line: XDG_DOCUMENTS_DIR="$HOME/Documents" (the value is
// either "$HOME/..." or an absolute path).
std::string DocumentsFromUserDirs(const std::string& configHome, const std::string& home) {
  if (configHome.empty()) return {};
  std::optional<std::string> text = ReadWholeFile(configHome + "/user-dirs.dirs");
  if (!text) return {};
  std::string_view rest = *text;
  std::string found;
  // Every line is read, and a later XDG_DOCUMENTS_DIR replaces an earlier one, so the last valid
  // line wins.
  while (!rest.empty()) {
    size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    constexpr std::string_view prefix = "XDG_DOCUMENTS_DIR=";
    if (line.substr(0, prefix.size()) != prefix) continue;
    std::string_view value = line.substr(prefix.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
    // Quotes come off only as a matching pair, after a trailing carriage return and blanks are
    // trimmed.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // $HOME must stand whole: "$HOME/Docs" gives home plus /Docs and "$HOME" gives home itself,
    // while "$HOMEX" or a relative value is passed over.
    if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/')) {
      found = home + std::string(value.substr(5));
    } else if (!value.empty() && value.front() == '/') {
      found = std::string(value);
    }
  }
  return found;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string AppDataFolder() {
  std::string config = ConfigHome();
  return config.empty() ? "" : config + "/kestrane";
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating zero, so n is the length; an error or an empty result gives no
  // folder.
  if (n <= 0) return {};
  std::string program(path, static_cast<size_t>(n));
  size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string{} : program.substr(0, slash);
}

std::string DocumentsFolder() {
  std::string home = HomeFolder();
  std::string documents = DocumentsFromUserDirs(ConfigHome(), home);
  if (!documents.empty()) return documents;
  return home.empty() ? "" : home + "/Documents";
}

bool EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  // Each parent is made from the outermost in. The search starts at 1, so a leading '/' never
  // yields an empty name, and a parent that already exists is not an error.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string parent = path.substr(0, slash);
    if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
  // EEXIST also comes back when the name is a file, so this last check decides the result.
  return IsFolder(path);
}

}  // namespace winapi
