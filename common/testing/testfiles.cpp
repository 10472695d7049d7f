/*
 * File-system helpers for tests. TempFolder makes and later removes a folder of its own, and
 * PrivateHome swaps the home variables for one such folder and restores them afterwards. The tree
 * paths prefer an environment variable over the path compiled in.
 */
#include "common/testing/testfiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace common::testing {

namespace {

fs::path TreePath(const char* variable, const char* built, const std::string& relative) {
  const char* dir = std::getenv(variable);
  // An unset or empty variable falls back to the compiled-in tree; an empty relative returns the
  // root itself, since root / "" would add a trailing separator.
  const fs::path root = dir && *dir ? fs::path(dir) : fs::path(built);
  return relative.empty() ? root : root / relative;
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrane-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder with mode
  // 0700, which is why pattern must be a writable string.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& relative) const { return (path_ / relative).string(); }

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = path_ / relative;
  WriteFileBytes(file, bytes);
  return file.string();
}

PrivateHome::PrivateHome() {
  // Unset variables are saved as nullopt, so the destructor unsets them again; XDG_CACHE_HOME is
  // not among them, unlike in ChildProcess's environment.
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "KESTRANE_LIBRARY_PATH"}) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  ::setenv("HOME", folder_.Path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder_.Path() / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder_.Path() / ".local/share").c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::unsetenv("KESTRANE_LIBRARY_PATH");
}

PrivateHome::~PrivateHome() {
  for (const auto& [name, value] : saved_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives a failed stream, and so an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  // A bare file name has no parent, so no folder is made for it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path SourcePath(const std::string& relative) {
  return TreePath("KESTRANE_SOURCE_DIR", KESTRANE_TREE_SOURCE_DIR, relative);
}
fs::path BuildPath(const std::string& relative) {
  return TreePath("KESTRANE_BUILD_DIR", KESTRANE_TREE_BUILD_DIR, relative);
}

}  // namespace common::testing
