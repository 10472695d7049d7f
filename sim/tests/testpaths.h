// Paths the tests share: the source tree (for fixtures and the bundled
// data) and fresh temporary folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testpaths {

inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("KESTRANE_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

inline std::filesystem::path TestData(const std::string& name) { return SourceDir() / "sim/tests/testdata" / name; }

inline std::filesystem::path BundledNavData() { return SourceDir() / "share/simroot/NavData"; }

// A new empty folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testpaths
