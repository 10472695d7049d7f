// A throw-away simulator folder for tests: aircraft folders written from
// small texts, and the test gauge modules copied into Gauges/.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace sim::test {

inline std::filesystem::path BuildDir() {
  const char* dir = std::getenv("KESTRANE_BUILD_DIR");
  return dir ? dir : ".";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class TempSimRoot {
 public:
  TempSimRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-simroot-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(path_ / "Gauges");
  }
  ~TempSimRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempSimRoot(const TempSimRoot&) = delete;
  TempSimRoot& operator=(const TempSimRoot&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Copies a module built for the tests (TestGauge, NoLinkage) into Gauges/
  // under the given name.
  std::filesystem::path AddTestModule(const std::string& built, const std::string& as) {
    const auto target = path_ / "Gauges" / (as + ".so");
    std::filesystem::copy_file(BuildDir() / "tests" / "gauges" / (built + ".so"), target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
  }

  // An aircraft folder with one [fltsim.0] of this title and the panel.cfg
  // text in its panel folder (panel.<panelKey> when panelKey is given).
  std::filesystem::path AddAircraft(const std::string& folder, const std::string& title, const std::string& panelCfg,
                                    const std::string& panelKey = "") {
    const auto aircraft = path_ / "SimObjects" / "Airplanes" / folder;
    WriteFile(aircraft / "aircraft.cfg", "[fltsim.0]\ntitle=" + title + "\npanel=" + panelKey +
                                             "\nui_manufacturer=\"Test\"\n\n[General]\nCategory=airplane\n");
    WriteFile(aircraft / (panelKey.empty() ? "panel" : "panel." + panelKey) / "panel.cfg", panelCfg);
    return aircraft;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sim::test
