// libFuzzer target for where a display finds the server: KESTRANE_SERVER
// and link.cfg ([Link] Server=, Port=, KeyFile=). The first byte picks the
// source; the rest is the variable's value or the file's bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/fsuipc/serveraddress.h"

namespace {

// A private settings folder, made once per fuzzing process.
const std::string& SettingsFolder() {
  static const std::string folder = [] {
    // Under $TMPDIR when set: ./kestrane fuzz points it into its scratch
    // folder, which goes when the run ends well.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kestrane-fuzz-link-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::string kestrane = pattern + "/kestrane";
    if (mkdir(kestrane.c_str(), 0700) != 0) std::abort();
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    return kestrane;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& folder = SettingsFolder();
  if (data[0] % 2 == 0) {
    if (auto address = fsuipc::ParseServerAddress(text)) {
      if (address->host.empty() || address->port == 0) std::abort();
      (void)address->ToString();
    }
    if (text.find('\0') == std::string::npos) setenv("KESTRANE_SERVER", text.c_str(), 1);
  } else {
    unsetenv("KESTRANE_SERVER");
    std::ofstream(folder + "/link.cfg", std::ios::binary | std::ios::trunc) << text;
  }
  fsuipc::AddressChoice choice = fsuipc::ConfiguredServerAddress();
  if (choice.address && choice.address->port == 0) std::abort();
  return 0;
}
