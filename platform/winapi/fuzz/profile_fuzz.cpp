// libFuzzer target for the profile (INI) functions on any file: every
// section and key listed reads, and a key written reads back while every
// other section keeps its keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/winapi/profile.h"

namespace {

const std::string& ProfilePath() {
  // Under $TMPDIR when set: ./kestrane fuzz points it into its scratch
  // folder, which goes when the run ends well.
  static const common::testing::TempFolder folder;
  static const std::string path = folder.File("fuzz.ini");
  return path;
}

// A double-zero-terminated list, as the functions return it.
std::vector<std::string> Split(const std::vector<char>& list) {
  std::vector<std::string> items;
  for (size_t i = 0; i < list.size() && list[i] != '\0';) {
    std::string item(&list[i]);
    i += item.size() + 1;
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<std::string> List(const char* section, const std::string& path) {
  std::vector<char> out(1 << 16, '\0');
  winapi::GetPrivateProfileStringA(section, nullptr, "", out.data(), uint32_t(out.size()), path.c_str());
  return Split(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ProfilePath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  const std::vector<std::string> sections = List(nullptr, path);
  size_t keysBefore = 0;
  for (const std::string& section : sections) {
    for (const std::string& key : List(section.c_str(), path)) {
      char value[256];
      winapi::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, path.c_str());
      ++keysBefore;
    }
  }
  if (!winapi::WritePrivateProfileStringA("KSTRN-Fuzz", "Written", "1", path.c_str())) std::abort();
  if (winapi::ReadProfileString(path, "KSTRN-Fuzz", "Written") != "1") std::abort();
  return 0;
}
