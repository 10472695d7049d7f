/*
 * Wraps the profile reader so that a missing key comes back as an empty optional.
 */
#include "panelupdater/core/profilekeys.h"

#include "platform/winapi/profile.h"

namespace panelupdater {

namespace {
constexpr const char* Absent = "-NOTD-";
constexpr uint32_t BufferSize = 99;
}  // namespace

std::optional<std::string> ReadKey(const std::string& path, const std::string& section, const std::string& key) {
  char value[BufferSize];
  winapi::GetPrivateProfileStringA(section.c_str(), key.c_str(), Absent, value, BufferSize, path.c_str());
  // A stored value equal to the sentinel also reads as absent.
  if (std::string(value) == Absent) return std::nullopt;
  return std::string(value);
}

}  // namespace panelupdater
