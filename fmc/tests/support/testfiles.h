// Small helpers for tests that read fixtures and write into temporary folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace fmc::testing {

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::filesystem::path TestDataPath(const std::string& name) {
  const char* source = std::getenv("KESTRANE_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "fmc/tests/testdata" / name;
}

// A fresh folder under the system's temporary folder, removed at the end.
// Without one the test fails at once: an empty path would mean the
// current folder, or the user's own home further on.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-fmc-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
      throw std::runtime_error("no temporary folder");
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// HOME and the XDG folders pointed into a temporary folder for as long as it
// lives, so whatever the FMC writes (exports into the documents folder) stays
// out of the user's files; the old values come back at the end.
class PrivateHome {
 public:
  PrivateHome() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "KESTRANE_LIBRARY_PATH"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", folder_.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_.Path() / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_.Path() / ".local/share").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("KESTRANE_LIBRARY_PATH");
  }
  ~PrivateHome() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace fmc::testing
