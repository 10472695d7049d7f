#include "panelupdater/core/profilekeys.h"

#include "platform/winapi/profile.h"

namespace panelupdater {

namespace {
constexpr const char* kAbsent = "-NOTD-";
constexpr uint32_t kBufferSize = 99;
}  // namespace

std::optional<std::string> ReadKey(const std::string& path, const std::string& section,
                                   const std::string& key) {
  char value[kBufferSize];
  winapi::GetPrivateProfileStringA(section.c_str(), key.c_str(), kAbsent, value, kBufferSize, path.c_str());
  if (std::string(value) == kAbsent) return std::nullopt;
  return std::string(value);
}

}  // namespace panelupdater
