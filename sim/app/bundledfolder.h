// The simulator folder a package installs beside the programs, and the
// user's own copy of it. kestrane-sim without --root makes the copy on first
// use and keeps it up to date at every start: files the user lacks are added,
// the gauge modules (the package's own) are replaced when they differ, and
// every other file the user has, panel edits included, stays as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sim {

struct BundledFolder {
  std::filesystem::path folder;   // aircraft, panels, flight plans, navigation data
  std::filesystem::path modules;  // the gauge modules, copied into Gauges/
};

// The folder installed with this program (<prefix>/share/kestrane/simroot
// and <prefix>/lib/kestrane/Gauges for <prefix>/bin/kestrane-sim); nothing
// when the program runs from a build tree.
std::optional<BundledFolder> InstalledBundledFolder();

struct UserFolderUpdate {
  bool created = false;  // the folder was made now
  std::string error;     // non-empty: what could not be done
};

// Makes or refreshes `user` from `bundled`. A new folder is filled under a
// temporary name and renamed into place, and each file of an existing one is
// written beside it and renamed over it, so a simulator that has a module
// mapped keeps its copy and no one sees a folder or a file half written.
UserFolderUpdate UpdateUserFolder(const BundledFolder& bundled, const std::filesystem::path& user);

// The installed program's start without --root: the user's folder made or
// refreshed from the installed one, what was done or failed told to report.
void UpdateInstalledUserFolder(const std::function<void(const std::string&)>& report);

}  // namespace sim
