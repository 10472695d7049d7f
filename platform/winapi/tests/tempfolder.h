// A folder of its own for each test, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace winapi::testing {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in this string's own buffer and creates the folder with
    // mode 0700. On failure the test is marked failed and path_ keeps the pattern.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted so that only one object ever removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Writes bytes exactly, creating parent folders.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string file = File(name);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // Write returns.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string SourceFile(const std::string& relative) {
  // Without KESTRANE_SOURCE_DIR, paths are taken relative to the current folder.
  const char* source = std::getenv("KESTRANE_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/" + relative;
}

}  // namespace winapi::testing
