// libFuzzer target for where a display finds the server: KESTRANE_SERVER
// and link.cfg ([Link] Server=, Port=, KeyFile=). The first byte picks the
// source; the rest is the variable's value or the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/testfiles.h"
#include "platform/fsuipc/serveraddress.h"

namespace {

// link.cfg in a private home, made once per fuzzing process.
const std::string& LinkSettings() {
  // Under $TMPDIR when set: ./kestrane fuzz points it into its scratch
  // folder, which goes when the run ends well.
  static const common::testing::PrivateHome home;
  static const std::string path = [] {
    const std::string file = fsuipc::LinkSettingsPath();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    return file;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& linkSettings = LinkSettings();
  if (data[0] % 2 == 0) {
    if (auto address = fsuipc::ParseServerAddress(text)) {
      if (address->host.empty() || address->port == 0) std::abort();
      (void)address->ToString();
    }
    if (text.find('\0') == std::string::npos) setenv("KESTRANE_SERVER", text.c_str(), 1);
  } else {
    unsetenv("KESTRANE_SERVER");
    std::ofstream(linkSettings, std::ios::binary | std::ios::trunc) << text;
  }
  fsuipc::AddressChoice choice = fsuipc::ConfiguredServerAddress();
  if (choice.address && choice.address->port == 0) std::abort();
  return 0;
}
