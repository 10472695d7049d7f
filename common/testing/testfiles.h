// What tests in every room need from the file system: a temporary folder of
// their own, a private home, reading and writing whole files, and the source
// and build trees. Standard library only, so any test may link it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common::testing {

// A fresh folder under the system's temporary folder, removed with all in it
// at the end. Without one the constructor throws (the test fails at once): an
// empty path would mean the current folder, or the user's own home further on.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A path below the folder, as text for the interfaces that take text.
  std::string File(const std::string& relative) const;
  // Writes bytes exactly, creating parent folders; the file's path.
  std::string Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// HOME and the XDG folders pointed into a temporary folder for as long as it
// lives, so whatever the code under test writes (settings, exports) stays out
// of the user's files; the old values come back at the end.
class PrivateHome {
 public:
  PrivateHome();
  ~PrivateHome();
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Writes bytes exactly, creating parent folders.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A path in the source tree (KESTRANE_SOURCE_DIR, else the tree this was
// built from, so a test or benchmark run by hand finds its data).
std::filesystem::path SourcePath(const std::string& relative = {});
// A path in the build tree (KESTRANE_BUILD_DIR, else the one this was built in).
std::filesystem::path BuildPath(const std::string& relative = {});

}  // namespace common::testing
