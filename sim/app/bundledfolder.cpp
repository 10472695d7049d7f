/*
 * Brings the user's simulator folder in line with the installed one. UpdateUserFolder has two
 * paths. A missing folder is built whole by CreateWhole under a temporary name and then renamed
 * into place. An existing folder is walked by Refresh, which writes each file through InstallFile
 * and uses SameBytes to decide which modules to replace. Failures are gathered as text in
 * UserFolderUpdate rather than thrown, and UpdateInstalledUserFolder passes the outcome to report.
 */
#include "sim/app/bundledfolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/simfolder/pathcase.h"
#include "platform/winapi/atomicfile.h"
#include "platform/winapi/knownfolders.h"
#include "sim/app/options.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// One file into place through a temporary file beside it; false with the
// reason in error.
bool InstallFile(const fs::path& from, const fs::path& to, std::string& error) {
  const std::optional<std::string> bytes = winapi::ReadWholeFile(from.string());
  if (!bytes) {
    error = "cannot read " + from.string() + ": " + std::strerror(errno);
    return false;
  }
  // The target's parent folder is made first, because a bundled subfolder may not exist yet in the
  // user's copy.
  if (!winapi::EnsureFolder(to.parent_path().string()) || !winapi::WriteFileAtomically(to.string(), *bytes)) {
    error = "cannot write " + to.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  const auto left = winapi::ReadWholeFile(a.string());
  const auto right = winapi::ReadWholeFile(b.string());
  // A side that cannot be read counts as different, so a module missing from the user's Gauges
  // gets installed.
  return left && right && *left == *right;
}

// The whole folder, modules included, under a temporary name beside user,
// then renamed to it. False when another program made user first (it is then
// refreshed like any existing folder) or on an error.
bool CreateWhole(const BundledFolder& bundled, const fs::path& user, std::string& error) {
  if (!winapi::EnsureFolder(user.parent_path().string())) {
    error = "cannot make " + user.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  // The temporary folder sits in the same parent as user, named ".<name>.XXXXX" with mkdtemp
  // filling the X's, so the final rename stays within one folder.
  std::string pattern = (user.parent_path() / ("." + user.filename().string() + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder beside " + user.string() + ": " + std::strerror(errno);
    return false;
  }
  // umask can only be read by setting it, so the next lines set it to 0, restore it at once, and
  // give the folder the usual permissions.
  const fs::path temporary = pattern;
  // mkdtemp keeps it private; the finished folder is made as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0777 & ~mask);
  std::error_code code;
  // Errors land in code instead of throwing. The module loop stops at the first one because code
  // is tested in its condition.
  fs::copy(bundled.folder, temporary, fs::copy_options::recursive, code);
  if (!code) {
    const fs::path gauges = temporary / "Gauges";
    fs::create_directories(gauges, code);
    for (fs::directory_iterator it(bundled.modules, code), end; !code && it != end; it.increment(code)) {
      if (it->is_regular_file()) fs::copy_file(it->path(), gauges / it->path().filename(), code);
    }
  }
  if (code) {
    error = "cannot copy " + bundled.folder.string() + " to " + user.string() + ": " + code.message();
  } else {
    fs::rename(temporary, user, code);
    if (!code) return true;
    // If the rename failed because user now exists, error is left empty so that the caller
    // refreshes the folder instead.
    if (!fs::exists(user))
      error = "cannot rename " + temporary.string() + " to " + user.string() + ": " + code.message();
  }
  // The temporary folder is removed on every failure path.
  fs::remove_all(temporary, code);
  return false;
}

// Adds the bundled files user lacks and replaces the modules that differ.
void Refresh(const BundledFolder& bundled, const fs::path& user, std::string& error) {
  std::error_code code;
  // Only bundled files missing from user are written; files the user already has are left
  // untouched. The first failed install ends the whole refresh with error set.
  for (fs::recursive_directory_iterator it(bundled.folder, code), end; !code && it != end; it.increment(code)) {
    if (!it->is_regular_file()) continue;
    const fs::path target = user / fs::relative(it->path(), bundled.folder);
    if (!fs::exists(target) && !InstallFile(it->path(), target, error)) return;
  }
  if (code) {
    error = "cannot read " + bundled.folder.string() + ": " + code.message();
    return;
  }
  // An existing Gauges folder found by FindNoCase is used; otherwise user/Gauges is used.
  const fs::path gauges = simfolder::FindNoCase(user, "Gauges").value_or(user / "Gauges");
  for (fs::directory_iterator it(bundled.modules, code), end; !code && it != end; it.increment(code)) {
    if (!it->is_regular_file()) continue;
    const fs::path target =
        simfolder::FindNoCase(gauges, it->path().filename().string()).value_or(gauges / it->path().filename());
    // A module is rewritten only when its bytes differ from the installed copy.
    if (!SameBytes(it->path(), target) && !InstallFile(it->path(), target, error)) return;
  }
  if (code) error = "cannot read " + bundled.modules.string() + ": " + code.message();
}

}  // namespace

std::optional<BundledFolder> InstalledBundledFolder() {
  const std::string program = winapi::ProgramFolder();
  if (program.empty()) return std::nullopt;
  // For a program folder of /usr/bin, the prefix is /usr.
  const fs::path prefix = fs::path(program).parent_path();
  BundledFolder bundled{prefix / KESTRANE_INSTALLED_SIMROOT, prefix / KESTRANE_INSTALLED_GAUGES};
  std::error_code code;
  if (!fs::is_directory(bundled.folder, code) || !fs::is_directory(bundled.modules, code)) return std::nullopt;
  return bundled;
}

UserFolderUpdate UpdateUserFolder(const BundledFolder& bundled, const fs::path& user) {
  UserFolderUpdate update;
  std::error_code code;
  if (!fs::exists(user, code)) {
    update.created = CreateWhole(bundled, user, update.error);
    // When the folder was neither created nor failed, another program made it first, so the code
    // falls through and refreshes it.
    if (update.created || !update.error.empty()) return update;
  }
  // The path exists but is not a folder, so nothing is written.
  if (!fs::is_directory(user, code)) {
    update.error = user.string() + " is not a folder";
    return update;
  }
  Refresh(bundled, user, update.error);
  return update;
}

void UpdateInstalledUserFolder(const std::function<void(const std::string&)>& report) {
  const std::optional<BundledFolder> bundled = InstalledBundledFolder();
  if (!bundled) return;
  const fs::path user = InstalledSimulatorFolder();
  const UserFolderUpdate update = UpdateUserFolder(*bundled, user);
  if (update.created) report("made the simulator folder " + user.string() + " from " + bundled->folder.string());
  if (!update.error.empty()) report("warning: " + update.error);
}

}  // namespace sim
